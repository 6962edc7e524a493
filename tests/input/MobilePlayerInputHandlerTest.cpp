/*
 * Exercises the touch handler through the path a player uses: pointer and mouse events reach the
 * widgets, the handler reads them, and the tests look at the result on the proxy that
 * PlayerInputTuner hands out. SetUp builds the controls under an inactive root, and each test then
 * calls Init once with a feature set, which activates the controls and creates the player. Until
 * Init has run, player and proxy are null. Values gathered per frame need a Step before they are
 * checked, while joystick, lean and button results are checked straight after the event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "TouchTestSupport.h"
#include "input/MobilePlayerInputHandler.h"
#include "input/PlayerInputTuner.h"
#include "input/touch/Joystick.h"
#include "input/touch/LeanField.h"
#include "input/touch/RunField.h"
#include "input/touch/TouchField.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Mouse.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Button.h"
#include "player/Player.h"
#include "player/PlayerData.h"
#include "player/camera/VeskCameraRotation.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskLadderMovement.h"
#include "player/states/VeskMovement.h"

namespace engine {
// gtest finds this overload by argument-dependent lookup, so it has to sit in the namespace of
// Vector2; a failed comparison then prints coordinates.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace engine

using namespace engine;
using namespace Vesk;
using namespace Vesk::Input;
using namespace Vesk::Input::PlayerInput;

namespace {

// The on-screen controls under one object carrying the touch handler, a player, and the tuner
// that puts the handler behind the proxy (the type is Mobile).
class MobilePlayerInputHandlerTest : public test::TouchTest {
protected:
    // Builds the scene without a player. The handler's widget pointers are filled in here, and its
    // player pointer is left for Init, because a test chooses the features first.
    void SetUp() override {
        test::TouchTest::SetUp();
        controls = GameObject::Create("MobileControls", canvas->transform());
        auto* full = controls->AddComponent<RectTransform>();  // spans the screen
        full->SetAnchorMin({0, 0});
        full->SetAnchorMax({1, 1});
        full->SetSizeDelta({0, 0});
        // The root stays inactive while components are added and wired, so the handler is not
        // activated before its fields are set.
        controls->SetActive(false);
        Transform* parent = controls->transform();
        // Widgets first, so they update before the handler reads them in a frame.
        touchField = MakeWidget<TouchField>("TouchField", {960, 360}, {640, 720}, parent);
        Image* base = MakeImage("Base", {200, 200}, {100, 100}, parent);
        Image* area = MakeImage("JoystickArea", {200, 200}, {300, 300}, parent);
        // Base and area are both made at (200, 200), and the base is moved under the area only
        // afterwards. The tests press at that same point as the centre of the stick.
        base->transform()->SetParent(area->transform(), true);
        joystick = area->gameObject()->AddComponent<Joystick>();
        joystick->joystick = base;
        joystick->handle = MakeImage("Knob", {50, 50}, {40, 40}, base->transform());
        // With a fixed, non-fading joystick the drag tests can use constant coordinates around
        // (200, 200).
        joystick->fixedJoystick = true;
        joystick->fadingJoystick = false;
        // The joystick area reaches up to y = 350 and this field starts at y = 390 (450 minus half
        // of 120), so a press meant for one does not land on the other.
        runField = MakeWidget<RunField>("RunField", {200, 450}, {160, 120}, parent);
        // The look area spans x from 640 to 1280, so the lean, sit and jump controls all lie
        // within it. A press at (900, 650) is still expected to lean.
        leanLeft = MakeWidget<LeanField>("LeanLeft", {900, 650}, {80, 80}, parent);
        leanLeft->leanDirection = LeanDirection::Left;
        leanRight = MakeWidget<LeanField>("LeanRight", {1100, 650}, {80, 80}, parent);
        sitButton = MakeWidget<Button>("Sit", {1150, 300}, {80, 80}, parent);
        jumpButton = MakeWidget<Button>("Jump", {1150, 150}, {80, 80}, parent);
        handler = controls->AddComponent<MobilePlayerInputHandler>();
        handler->_joystick = joystick;
        handler->_runField = runField;
        handler->_touchField = touchField;
        handler->_leanLeft = leanLeft;
        handler->_leanRight = leanRight;
        handler->_sitButton = sitButton;
        handler->_jumpButton = jumpButton;

        // The tuner sits on its own object, outside the controls it shows and hides, so hiding
        // them does not deactivate the tuner.
        tuner = GameObject::Create("Tuners")->AddComponent<PlayerInputTuner>();
        tuner->_mobilePlayerInputHandler = handler;
    }

    // A player with the given features, assembled around the proxy; the controls wake after it.
    void Init(PlayerStates states) {
        // The fixture keeps ownership of the data, since the player is given only a raw pointer.
        // The features are set before the controls wake, because which controls are shown depends
        // on them.
        data = std::make_unique<PlayerData>();
        data->SetAvailablePlayerStates(states);
        GameObject* body = GameObject::Create("Player");
        body->AddComponent<CharacterController>();
        body->AddComponent<AudioSource>();
        player = body->AddComponent<Player>();
        player->playerData = data.get();
        player->cameraRotation = GameObject::Create("CameraHolder", body->transform())->AddComponent<VeskCameraRotation>();
        // This has to come before the tuner's Initialize, which wakes a handler that works with
        // this player.
        handler->_player = player;
        tuner->Initialize(inputType, sensitiveData);  // activates the controls
        // The proxy is fetched after Initialize and then passed to the player, so the tests and
        // the player share one input source.
        proxy = tuner->proxyPlayerInputHandler();
        player->Initialize(proxy, &sensitiveData);
    }

    // Reads the object's own flag, so a control counts as shown or hidden by its own setting even
    // if the root above it is inactive.
    static bool Shown(Component* c) { return c->gameObject()->activeSelf(); }

    // The tuner reacts to later changes of this value; HiddenControlsStopFeedingTheHandler uses
    // that to switch the controls off.
    Utils::ReactiveProperty<InputType> inputType{InputType::Mobile};
    // Passed to the tuner and, by pointer, to the player, so it lives in the fixture. The look
    // test sets the sensitivity before Init.
    SensitiveData sensitiveData;
    std::unique_ptr<PlayerData> data;
    GameObject* controls = nullptr;
    TouchField* touchField = nullptr;
    Joystick* joystick = nullptr;
    RunField* runField = nullptr;
    LeanField* leanLeft = nullptr;
    LeanField* leanRight = nullptr;
    Button* sitButton = nullptr;
    Button* jumpButton = nullptr;
    MobilePlayerInputHandler* handler = nullptr;
    PlayerInputTuner* tuner = nullptr;
    Player* player = nullptr;
    ProxyPlayerInputHandler* proxy = nullptr;
};

// The full feature set, for tests that need each control present; the parameterized cases below
// use smaller sets.
constexpr PlayerStates kAll = PlayerStates::Move | PlayerStates::Jump | PlayerStates::Sit | PlayerStates::Run |
                              PlayerStates::Ladder | PlayerStates::Lean;

// Look per frame is pixels moved × sensitivity × 0.01. Five pixels right at sensitivity 9 give 5 ×
// 9 × 0.01 = 0.45, and ten pixels up give 0.9 with the sign turned, so -0.9.
TEST_F(MobilePlayerInputHandlerTest, TouchLookIsFingerPixelsTimesSensitivityTimesHundredth) {
    sensitiveData.SetSensitivity(9);
    Init(kAll);
    // The starting position is stepped in before the press, so the first measured movement is the
    // 5 pixels from 900 to 905 and not a jump from wherever the mouse was. The movement is queued
    // on the mouse, not sent as a pointer move.
    Mouse::current()->QueuePosition({900, 300});
    Step();
    EventSystem::PointerDown(-1, {900, 300});
    Mouse::current()->QueuePosition({905, 300});
    Step();
    EXPECT_FLOAT_EQ(proxy->CalculatedHorizontalLookDirection(), 0.45f);
    EXPECT_FLOAT_EQ(proxy->CalculatedVerticalLookDirection(), 0.0f);
    Mouse::current()->QueuePosition({905, 310});  // finger up the screen: look up is negative
    Step();
    EXPECT_FLOAT_EQ(proxy->CalculatedVerticalLookDirection(), -0.9f);
}

// Walks through stick, buttons and lean in turn, releasing the stick and the lean field to show
// that their values fall back to zero.
TEST_F(MobilePlayerInputHandlerTest, ControlsDriveTheProxy) {
    Init(kAll);
    Step();
    int jumps = 0, sits = 0;
    // The proxy exists only after Init, so the listeners are attached here and not in SetUp.
    proxy->OnJumpAction += [&] { ++jumps; };
    proxy->OnSitAction += [&] { ++sits; };

    EventSystem::PointerDown(0, {200, 200});
    // Fifty units up is half the width of the 100-wide base and gives full deflection, (0, 1).
    EventSystem::PointerMove(0, {200, 250});
    EXPECT_EQ(proxy->MoveDirection(), Vector2(0, 1));
    EventSystem::PointerUp(0, {200, 250});
    EXPECT_EQ(proxy->MoveDirection(), Vector2(0, 0));

    jumpButton->Press();
    sitButton->Press();
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(sits, 1);

    // A second pointer id keeps this touch apart from the one used on the joystick.
    EventSystem::PointerDown(1, {900, 650});
    EXPECT_FLOAT_EQ(proxy->LeanDirection(), -1.0f);
    EventSystem::PointerUp(1, {900, 650});
    EXPECT_FLOAT_EQ(proxy->LeanDirection(), 0.0f);
}

// One feature set with the visibility expected for it. A single lean flag covers both lean fields,
// since they are shown or hidden together.
struct FeatureCase {
    PlayerStates states;
    bool sit, jump, run, lean;
};

// Adds a parameter to the same fixture, so the cases reuse its SetUp and Init.
class MobileControlsShownTest : public MobilePlayerInputHandlerTest,
                                public testing::WithParamInterface<FeatureCase> {};

// The run flag is compared twice, once with the field on screen and once with the handler's own
// IsAvailableRunState, so the two cannot drift apart unnoticed.
TEST_P(MobileControlsShownTest, ShowsOnlyTheControlsOfThePlayersFeatures) {
    const FeatureCase& c = GetParam();
    Init(c.states);
    Step();
    EXPECT_EQ(Shown(sitButton), c.sit);
    EXPECT_EQ(Shown(jumpButton), c.jump);
    EXPECT_EQ(Shown(runField), c.run);
    EXPECT_EQ(Shown(leanLeft), c.lean);
    EXPECT_EQ(Shown(leanRight), c.lean);
    EXPECT_EQ(handler->IsAvailableRunState, c.run);
}

// Nothing optional, everything, and a mix. The mix has jump and lean without sit and run, which
// would catch a control tied to the wrong feature.
INSTANTIATE_TEST_SUITE_P(Features, MobileControlsShownTest,
                         testing::Values(FeatureCase{PlayerStates::Move, false, false, false, false},
                                         FeatureCase{kAll, true, true, true, true},
                                         FeatureCase{PlayerStates::Move | PlayerStates::Jump | PlayerStates::Lean,
                                                     false, true, false, true}));

// Pointer 2 is never lifted, so the sprint has to end because the field is hidden and not because
// of a release.
TEST_F(MobilePlayerInputHandlerTest, RunFieldSprintsAndHidesOnTheLadder) {
    Init(kAll);
    Step();
    EventSystem::PointerDown(2, {200, 450});
    Step();
    EXPECT_TRUE(proxy->IsSprint());
    player->StateMachine()->SetCurrentState(player->StateMachine()->LadderMovementState());
    Step();
    EXPECT_FALSE(Shown(runField));
    EXPECT_FALSE(runField->InRunField());  // hiding it clears the flag
    // The handler gets another frame to read the cleared flag before the sprint is checked.
    Step();
    EXPECT_FALSE(proxy->IsSprint());
    player->StateMachine()->SetCurrentState(player->StateMachine()->MovementState());
    Step();
    EXPECT_TRUE(Shown(runField));
}

// Swaps in a second joystick while the controls are live and checks both sides: the old one is
// ignored and the new one moves the player.
TEST_F(MobilePlayerInputHandlerTest, OtherJoystickTakesOverTheMoveInput) {
    Init(kAll);
    Step();
    Image* otherBase = MakeImage("OtherBase", {600, 200}, {100, 100});
    Image* otherArea = MakeImage("OtherArea", {600, 200}, {200, 200});
    otherBase->transform()->SetParent(otherArea->transform(), true);
    // The area is switched off while the component is added, so the new joystick has its base
    // image before it becomes active.
    otherArea->gameObject()->SetActive(false);
    Joystick* other = otherArea->gameObject()->AddComponent<Joystick>();
    other->joystick = otherBase;
    other->fixedJoystick = true;
    otherArea->gameObject()->SetActive(true);
    // The run field passed in is the one already in use, so only the joystick changes.
    handler->SetJoystickWithRunField(other, runField);
    EventSystem::PointerDown(0, {200, 200});
    EventSystem::PointerMove(0, {200, 250});
    EXPECT_EQ(proxy->MoveDirection(), Vector2(0, 0));  // the old joystick no longer moves the player
    // Pointer 0 is lifted here because the same id presses the other joystick next.
    EventSystem::PointerUp(0, {200, 250});
    EventSystem::PointerDown(0, {600, 200});
    EventSystem::PointerMove(0, {650, 200});
    EXPECT_EQ(proxy->MoveDirection(), Vector2(1, 0));
}

// Switching the input type has to detach the handler's button listeners as well as hide the
// controls.
TEST_F(MobilePlayerInputHandlerTest, HiddenControlsStopFeedingTheHandler) {
    Init(kAll);
    Step();
    int jumps = 0;
    proxy->OnJumpAction += [&] { ++jumps; };
    inputType.SetValue(InputType::KeyboardMouse);  // the tuner hides the touch controls
    EXPECT_FALSE(controls->activeSelf());
    // Invokes the event directly, past the button itself, so a listener left attached would be
    // heard even though the button is hidden. The count below confirms that the list is empty.
    jumpButton->onClick.Invoke();
    EXPECT_EQ(jumps, 0);
    EXPECT_EQ(jumpButton->onClick.Count(), 0u);
}

}  // namespace
