/*
 * Pins down the input action set, first as data and then as behaviour. The asset tests compare
 * actions, bindings and control schemes with tables, including their order. The fixture tests
 * queue device state, run InputSystem::Update so that it takes effect, and then either poll an
 * action or look at the events recorded for it. Recording starts before the set is enabled, so a
 * test that wants only later events clears the record first. The last group covers receivers
 * registered through the Player view, and the separation between two sets.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "input/PlayerInputActions.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"


namespace engine {
// Readable vectors in failure messages.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace engine

using namespace engine;
using Vesk::Input::PlayerInputActions;
using Context = engine::InputAction::CallbackContext;

namespace {

// Binding groups are compared as plain text, so the order of the names counts. One Lean row lists
// the same groups in another order and therefore spells them out.
const std::string kPad = "Gamepad;Xbox Controller;PS4 Controller";

// Checks the shape of the asset. The four Value actions look at the initial state when enabled and
// the two Button actions do not, which HeldKeysCountWhenTheSetIsEnabledLater sees at run time.
TEST(PlayerInputActionsAsset, MapPlayerHoldsTheSixActions) {
    PlayerInputActions actions;
    EXPECT_EQ(actions.asset().name(), "PlayerInputActions");
    ASSERT_EQ(actions.asset().actionMaps().size(), 1u);
    EXPECT_EQ(actions.Player().Get().name(), "Player");
    const struct {
        const char* name;
        InputActionType type;
        const char* expected;
        bool initialStateCheck;
    } rows[] = {
        {"Move", InputActionType::Value, "Vector2", true}, {"Look", InputActionType::Value, "Vector2", true},
        {"Jump", InputActionType::Button, "Button", false}, {"Sprint", InputActionType::Value, "", true},
        {"Sit", InputActionType::Button, "Button", false},  {"Lean", InputActionType::Value, "Axis", true},
    };
    // Iterating over the set must give the asset order; the table loop below finds actions by name
    // and would miss a reordering.
    std::vector<std::string> order;
    for (InputAction* a : actions) order.push_back(a->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Move", "Look", "Jump", "Sprint", "Sit", "Lean"}));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        InputAction* a = actions.FindAction(r.name, true);
        EXPECT_EQ(a->type(), r.type);
        EXPECT_EQ(a->expectedControlType(), r.expected);
        EXPECT_EQ(a->initialStateCheck(), r.initialStateCheck);
        EXPECT_EQ(a->processors(), "");
        EXPECT_TRUE(actions.Contains(*a));
    }
    auto p = actions.Player();
    // Addresses are compared, so the accessors must return the very actions held in the set, not
    // copies.
    EXPECT_EQ(&p.Move(), actions.FindAction("Move"));
    EXPECT_EQ(&p.Look(), actions.FindAction("Look"));
    EXPECT_EQ(&p.Jump(), actions.FindAction("Jump"));
    EXPECT_EQ(&p.Sprint(), actions.FindAction("Sprint"));
    EXPECT_EQ(&p.Sit(), actions.FindAction("Sit"));
    EXPECT_EQ(&p.Lean(), actions.FindAction("Lean"));
}

// Rows are matched by position. A composite comes first and its parts follow it directly, so
// inserting or moving a binding shifts the rows after it.
TEST(PlayerInputActionsAsset, BindingsInAssetOrder) {
    PlayerInputActions actions;
    const struct {
        const char* action;
        const char* name;
        const char* path;
        const char* processors;
        std::string groups;
        bool composite, part;
    } rows[] = {
        {"Move", "WASD", "2DVector(mode=1)", "", "", true, false},
        {"Move", "up", "<Keyboard>/w", "", "KeyboardMouse", false, true},
        {"Move", "down", "<Keyboard>/s", "", "KeyboardMouse", false, true},
        {"Move", "left", "<Keyboard>/a", "", "KeyboardMouse", false, true},
        {"Move", "right", "<Keyboard>/d", "", "KeyboardMouse", false, true},
        {"Move", "up", "<Keyboard>/upArrow", "", "KeyboardMouse", false, true},
        {"Move", "down", "<Keyboard>/downArrow", "", "KeyboardMouse", false, true},
        {"Move", "left", "<Keyboard>/leftArrow", "", "KeyboardMouse", false, true},
        {"Move", "right", "<Keyboard>/rightArrow", "", "KeyboardMouse", false, true},
        {"Move", "", "<Gamepad>/leftStick", "StickDeadzone", kPad, false, false},
        {"Look", "", "<Mouse>/delta", "InvertVector2(invertX=false),ScaleVector2(x=0.05,y=0.05)", "KeyboardMouse", false, false},
        {"Look", "", "<Gamepad>/rightStick", "InvertVector2(invertX=false),StickDeadzone,ScaleVector2(x=300,y=300)", kPad, false, false},
        {"Jump", "", "<Keyboard>/space", "", "KeyboardMouse", false, false},
        {"Jump", "", "<Gamepad>/buttonSouth", "", kPad, false, false},
        {"Sprint", "", "<Keyboard>/leftShift", "", "KeyboardMouse", false, false},
        {"Sprint", "", "<Gamepad>/leftTrigger", "", kPad, false, false},
        {"Sit", "", "<Keyboard>/leftCtrl", "", "", false, false},
        {"Sit", "", "<Gamepad>/buttonEast", "", kPad, false, false},
        {"Lean", "1D Axis", "1DAxis", "", "", true, false},
        {"Lean", "negative", "<Keyboard>/q", "", "KeyboardMouse", false, true},
        {"Lean", "positive", "<Keyboard>/e", "", "KeyboardMouse", false, true},
        {"Lean", "1D Axis Gamepad", "1DAxis", "", "", true, false},
        {"Lean", "negative", "<Gamepad>/leftShoulder", "", kPad, false, true},
        {"Lean", "positive", "<Gamepad>/rightShoulder", "", "Gamepad;PS4 Controller;Xbox Controller", false, true},
    };
    const std::vector<InputBinding> bindings = actions.bindings();
    // An ASSERT and not an EXPECT, because the loop uses the same index for the table and would
    // read past its end if there were more bindings.
    ASSERT_EQ(bindings.size(), std::size(rows));
    std::vector<std::string> ids;
    for (size_t i = 0; i < bindings.size(); ++i) {
        // Counts from one, so the number in a failure message is the row's place in the table.
        SCOPED_TRACE(i + 1);
        const InputBinding& b = bindings[i];
        EXPECT_EQ(b.action, rows[i].action);
        EXPECT_EQ(b.name, rows[i].name);
        EXPECT_EQ(b.path, rows[i].path);
        EXPECT_EQ(b.processors, rows[i].processors);
        EXPECT_EQ(b.groups, rows[i].groups);
        EXPECT_EQ(b.isComposite, rows[i].composite);
        EXPECT_EQ(b.isPartOfComposite, rows[i].part);
        EXPECT_EQ(b.interactions, "");
        ids.push_back(b.id);
    }
    // Sorting puts equal ids next to each other, so one adjacent_find is enough to spot a
    // duplicate.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "binding ids must be unique";
}

// The keyboard scheme requires both of its devices, while each of the three gamepad entries is
// optional, so one kind of pad is enough. The Xbox and PS4 schemes list no devices.
TEST(PlayerInputActionsAsset, ControlSchemesWithTheirDevices) {
    PlayerInputActions actions;
    const auto& schemes = actions.controlSchemes();
    ASSERT_EQ(schemes.size(), 4u);
    const InputControlScheme& keys = actions.KeyboardMouseScheme();
    EXPECT_EQ(keys.name, "KeyboardMouse");
    EXPECT_EQ(keys.bindingGroup, "KeyboardMouse");
    ASSERT_EQ(keys.deviceRequirements.size(), 2u);
    EXPECT_EQ(keys.deviceRequirements[0].controlPath, "<Keyboard>");
    EXPECT_EQ(keys.deviceRequirements[1].controlPath, "<Mouse>");
    EXPECT_FALSE(keys.deviceRequirements[0].isOptional);
    EXPECT_FALSE(keys.deviceRequirements[1].isOptional);

    const InputControlScheme& pad = actions.GamepadScheme();
    EXPECT_EQ(pad.name, "Gamepad");
    EXPECT_EQ(pad.bindingGroup, "Gamepad");
    ASSERT_EQ(pad.deviceRequirements.size(), 3u);
    const char* padDevices[] = {"<Gamepad>", "<XInputController>", "<DualShockGamepad>"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pad.deviceRequirements[i].controlPath, padDevices[i]);
        EXPECT_TRUE(pad.deviceRequirements[i].isOptional);
    }
    EXPECT_EQ(actions.XboxControllerScheme().name, "Xbox Controller");
    EXPECT_EQ(actions.XboxControllerScheme().bindingGroup, "Xbox Controller");
    EXPECT_TRUE(actions.XboxControllerScheme().deviceRequirements.empty());
    EXPECT_EQ(actions.PS4ControllerScheme().name, "PS4 Controller");
    EXPECT_TRUE(actions.PS4ControllerScheme().deviceRequirements.empty());
    // Cached: the same scheme object on later calls.
    EXPECT_EQ(&actions.GamepadScheme(), &pad);
}

// An enabled set with a keyboard, a mouse and a gamepad; records every event of each action.
class PlayerInputActionsTest : public ::testing::Test {
protected:
    // A copy of what the callback saw. The values are read during the call and kept, so tests can
    // check them after later updates have changed the action.
    struct Call {
        InputActionPhase phase;
        Vector2 vector;
        // Each event is read as a float as well as a vector, whatever the action's type.
        // ReleasesCarryZeroValues expects this to be non-zero for a pressed Move or Look too.
        float value;
        InputDevice* device;
    };

    // Starts from a reset input system, adds the gamepad, and attaches the recorder before
    // enabling the set, so the first events are not missed.
    void SetUp() override {
        InputSystem::Reset();
        pad = &InputSystem::AddDevice<Gamepad>();
        actions = std::make_unique<PlayerInputActions>();
        for (InputAction* a : *actions) {
            // Captures the action pointer to file each event under the action's name; one recorder
            // serves all three event kinds.
            auto record = [this, a](const Context& c) {
                calls[a->name()].push_back({c.phase(), c.ReadValue<Vector2>(), c.ReadValue<float>(), c.device()});
            };
            a->started += record;
            a->performed += record;
            a->canceled += record;
        }
        actions->Enable();
        // Settles the first check of the initial state with nothing pressed, so it does not mix
        // with what a test queues.
        InputSystem::Update();
    }
    void TearDown() override {
        // The set goes first, while the devices it is bound to still exist; the system is reset
        // after that.
        actions.reset();
        InputSystem::Reset();
    }

    // Queues the whole list before a single update, so the keys of one call change together and
    // not one after another.
    void Keys(std::initializer_list<Key> keys, bool down) {
        for (Key k : keys) Keyboard::current()->QueueKey(k, down);
        InputSystem::Update();
    }
    // Polls the present value, unlike Last, which returns what an event carried.
    Vector2 Move() { return actions->Player().Move().ReadValue<Vector2>(); }
    // Needs at least one recorded event, because back() on an empty list is undefined. Tests that
    // are not sure of one assert that the list is not empty first.
    const Call& Last(const std::string& action) { return calls[action].back(); }

    Gamepad* pad = nullptr;
    std::unique_ptr<PlayerInputActions> actions;
    // Keyed by action name. Looking up a name without events creates an empty list, which is why
    // the tests can ask for empty() directly.
    std::map<std::string, std::vector<Call>> calls;
};

// Opposite keys cancel to 0 and a diagonal keeps its full (1, 1). W with the up arrow stays at 1,
// so keys bound to the same part are not added up.
TEST_F(PlayerInputActionsTest, MoveFromKeysIsDigitalAndNotNormalised) {
    const struct {
        std::vector<Key> keys;
        Vector2 move;
    } cases[] = {
        {{Key::W}, {0, 1}},
        {{Key::W, Key::D}, {1, 1}},
        {{Key::W, Key::S}, {0, 0}},
        {{Key::A, Key::D}, {0, 0}},
        {{Key::S, Key::A}, {-1, -1}},
        {{Key::W, Key::RightArrow}, {1, 1}},       // arrows and WASD feed one composite
        {{Key::UpArrow, Key::DownArrow}, {0, 0}},
        {{Key::W, Key::UpArrow}, {0, 1}},           // two keys of one part still make one unit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.move));
        for (Key k : c.keys) Keyboard::current()->QueueKey(k, true);
        InputSystem::Update();
        EXPECT_EQ(Move(), c.move);
        // The keys are released and checked for zero, so a held key cannot leak into the next
        // case.
        for (Key k : c.keys) Keyboard::current()->QueueKey(k, false);
        InputSystem::Update();
        EXPECT_EQ(Move(), Vector2::zero());
    }
}

// The length of (1, 1) is the square root of 2, about 1.41421. It is taken from the recorded
// event, so callbacks and polling are both known to skip normalising.
TEST_F(PlayerInputActionsTest, WAndDReadAboutOnePointFourOne) {
    Keys({Key::W, Key::D}, true);
    EXPECT_NEAR(Last("Move").vector.magnitude(), 1.41421f, 1e-4f);
    EXPECT_EQ(Last("Move").device, Keyboard::current());
}

// Two separate composites feed Lean, one for keys and one for the shoulder buttons. In both, left
// gives -1, right gives 1 and the two together cancel to 0.
TEST_F(PlayerInputActionsTest, LeanFromKeysAndShoulders) {
    const struct {
        std::vector<Key> keys;
        std::vector<GamepadButton> buttons;
        float lean;
    } cases[] = {
        {{Key::Q}, {}, -1.0f},
        {{Key::E}, {}, 1.0f},
        {{Key::Q, Key::E}, {}, 0.0f},
        {{}, {GamepadButton::LeftShoulder}, -1.0f},
        {{}, {GamepadButton::RightShoulder}, 1.0f},
        {{}, {GamepadButton::LeftShoulder, GamepadButton::RightShoulder}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lean);
        for (Key k : c.keys) Keyboard::current()->QueueKey(k, true);
        for (GamepadButton b : c.buttons) pad->QueueButton(b, true);
        InputSystem::Update();
        EXPECT_FLOAT_EQ(actions->Player().Lean().ReadValue<float>(), c.lean);
        for (Key k : c.keys) Keyboard::current()->QueueKey(k, false);
        for (GamepadButton b : c.buttons) pad->QueueButton(b, false);
        InputSystem::Update();
    }
}

// The scale is 0.05 on each axis and y is turned round: (10, 4) becomes (0.5, -0.2). The x sign
// stays because the binding sets invertX=false.
TEST_F(PlayerInputActionsTest, MouseDeltaReadsScaledLookWithYNegated) {
    Mouse::current()->QueueDelta({10, 4});
    InputSystem::Update();
    // Stops the test here if nothing was recorded, since Last below needs an event.
    ASSERT_FALSE(calls["Look"].empty());
    EXPECT_EQ(Last("Look").vector, Vector2(0.5f, -0.2f));
    EXPECT_EQ(Last("Look").phase, InputActionPhase::Performed);
    EXPECT_EQ(Last("Look").device, Mouse::current());

    InputSystem::Update();  // the mouse rests: look ends with zero
    EXPECT_EQ(Last("Look").phase, InputActionPhase::Canceled);
    EXPECT_EQ(Last("Look").vector, Vector2::zero());
}

// A mouse that keeps moving must not cancel and restart the action between frames. After the first
// frame is cleared, the second gives exactly one performed event, with 20 × 0.05 = 1.0.
TEST_F(PlayerInputActionsTest, MouseDeltaOfEveryFrameKeepsLookPerformed) {
    Mouse::current()->QueueDelta({10, 0});
    InputSystem::Update();
    calls["Look"].clear();
    Mouse::current()->QueueDelta({20, 0});
    InputSystem::Update();
    ASSERT_EQ(calls["Look"].size(), 1u);
    EXPECT_EQ(Last("Look").phase, InputActionPhase::Performed);
    EXPECT_EQ(Last("Look").vector, Vector2(1.0f, 0));
}

// The processors run in the order of the binding: invert, dead zone, scale. Full deflection gives
// (1 - 0.125) / 0.8, a little above 1, and the expected 300 shows that it is held at 1 before
// scaling.
TEST_F(PlayerInputActionsTest, RightStickIsInvertedDeadZonedThenScaled) {
    const struct {
        Vector2 stick;
        Vector2 look;
    } cases[] = {
        {{0, 1}, {0, -300}},             // full up
        {{0, -1}, {0, 300}},
        {{1, 0}, {300, 0}},              // x is not inverted
        {{0.525f, 0}, {150, 0}},         // (0.525 - 0.125) / 0.8 = 0.5 of full
        {{0.1f, 0}, {0, 0}},             // inside the dead zone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.stick));
        pad->QueueStick(GamepadStick::Right, c.stick);
        InputSystem::Update();
        const Vector2 look = actions->Player().Look().ReadValue<Vector2>();
        // Compared with a tolerance, because the dead zone and the scale by 300 can leave small
        // rounding errors.
        EXPECT_NEAR(look.x, c.look.x, 1e-3f);
        EXPECT_NEAR(look.y, c.look.y, 1e-3f);
        // Centred again after each case, so the next one starts from rest.
        pad->QueueStick(GamepadStick::Right, {0, 0});
        InputSystem::Update();
    }
    EXPECT_EQ(calls["Look"].front().device, pad);
}

// The length of (0.1, 0.05) is about 0.112, below the 0.125 limit, so no event is raised at all.
// Once the stick has been pushed out, falling back inside must cancel the action even though the
// stick is not quite at zero.
TEST_F(PlayerInputActionsTest, LeftStickInsideTheDeadZoneReadsZero) {
    pad->QueueStick(GamepadStick::Left, {0.1f, 0.05f});
    InputSystem::Update();
    EXPECT_TRUE(calls["Move"].empty());
    EXPECT_EQ(Move(), Vector2::zero());

    pad->QueueStick(GamepadStick::Left, {0, 1});
    InputSystem::Update();
    EXPECT_EQ(Move(), Vector2(0, 1));
    pad->QueueStick(GamepadStick::Left, {0, 0.1f});  // back into the dead zone
    InputSystem::Update();
    EXPECT_EQ(Last("Move").phase, InputActionPhase::Canceled);
    EXPECT_EQ(Move(), Vector2::zero());
}

// The binding for left Ctrl has no group, so no mask filters it out. Space is pressed alongside it
// as a contrast, because it does carry a group.
TEST_F(PlayerInputActionsTest, LeftCtrlTriggersSitInEveryScheme) {
    const char* masks[] = {"", "KeyboardMouse", "Gamepad", "Xbox Controller", "PS4 Controller"};
    for (const char* mask : masks) {
        SCOPED_TRACE(mask);
        // The empty string stands for no mask: it is turned into nullopt and not into a group with
        // an empty name.
        if (*mask) actions->SetBindingMask(InputBinding::MaskByGroup(mask));
        else actions->SetBindingMask(std::nullopt);
        // Cleared after the mask is set, so events caused by changing the mask are not counted.
        calls.clear();
        Keys({Key::LeftCtrl, Key::Space}, true);
        Keys({Key::LeftCtrl, Key::Space}, false);
        // Press and release give started, performed and canceled, so entry 1 is the performed one.
        ASSERT_EQ(calls["Sit"].size(), 3u);
        EXPECT_EQ(calls["Sit"][1].phase, InputActionPhase::Performed);
        // Space belongs to the keyboard scheme only.
        const bool keyboardScheme = std::string(mask).empty() || std::string(mask) == "KeyboardMouse";
        EXPECT_EQ(calls["Jump"].empty(), !keyboardScheme);
    }
}

// Under the keyboard mask the south button is silent; under the PS4 mask the same button works,
// because its binding lists that group.
TEST_F(PlayerInputActionsTest, GamepadBindingsFollowTheGamepadSchemes) {
    actions->SetBindingMask(InputBinding::MaskByGroup("KeyboardMouse"));
    pad->QueueButton(GamepadButton::South, true);
    InputSystem::Update();
    EXPECT_TRUE(calls["Jump"].empty());
    // The release is only queued here. It is handled together with the new press by the next
    // update, after the mask has changed.
    pad->QueueButton(GamepadButton::South, false);
    actions->SetBindingMask(InputBinding::MaskByGroup("PS4 Controller"));
    pad->QueueButton(GamepadButton::South, true);
    InputSystem::Update();
    // Started and performed, with no cancel, because the button is still held.
    EXPECT_EQ(calls["Jump"].size(), 2u);
    EXPECT_EQ(Last("Jump").device, pad);
}

// Covers keys, sticks, a trigger and buttons. While held, the float reading must not be zero, and
// the cancelling event must carry zero in both readings, so a listener that stores the last value
// comes to rest.
TEST_F(PlayerInputActionsTest, ReleasesCarryZeroValues) {
    const struct {
        const char* action;
        // Queues the pressed or released state only; the loop runs the update.
        std::function<void(bool)> press;
    } cases[] = {
        {"Move", [](bool down) { Keyboard::current()->QueueKey(Key::W, down); }},
        {"Move", [this](bool down) { pad->QueueStick(GamepadStick::Left, down ? Vector2(0.5f, 0.5f) : Vector2()); }},
        {"Look", [this](bool down) { pad->QueueStick(GamepadStick::Right, down ? Vector2(0, 1) : Vector2()); }},
        {"Lean", [](bool down) { Keyboard::current()->QueueKey(Key::Q, down); }},
        {"Sprint", [](bool down) { Keyboard::current()->QueueKey(Key::LeftShift, down); }},
        {"Sprint", [this](bool down) { pad->QueueTrigger(GamepadTrigger::Left, down ? 0.8f : 0.0f); }},
        {"Jump", [](bool down) { Keyboard::current()->QueueKey(Key::Space, down); }},
        {"Sit", [this](bool down) { pad->QueueButton(GamepadButton::East, down); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        calls.clear();
        c.press(true);
        InputSystem::Update();
        // Asserted, because Last on the next line needs a recorded event.
        ASSERT_FALSE(calls[c.action].empty());
        EXPECT_NE(Last(c.action).value, 0.0f);
        c.press(false);
        InputSystem::Update();
        EXPECT_EQ(Last(c.action).phase, InputActionPhase::Canceled);
        EXPECT_EQ(Last(c.action).value, 0.0f);
        EXPECT_EQ(Last(c.action).vector, Vector2::zero());
    }
}

// An action held without change raises no further events, so a listener has to remember that
// sprint is on until the cancel arrives.
TEST_F(PlayerInputActionsTest, SprintIsPerformedWhileHeld) {
    Keys({Key::LeftShift}, true);
    EXPECT_EQ(Last("Sprint").phase, InputActionPhase::Performed);
    InputSystem::Update();
    EXPECT_EQ(calls["Sprint"].size(), 2u);  // started, performed; nothing more while held
    Keys({Key::LeftShift}, false);
    EXPECT_EQ(Last("Sprint").phase, InputActionPhase::Canceled);
}

TEST_F(PlayerInputActionsTest, HeldKeysCountWhenTheSetIsEnabledLater) {
    actions->Disable();
    // Disabling may itself raise events, so the record is emptied before the keys go down.
    calls.clear();
    Keys({Key::W, Key::LeftShift, Key::Space}, true);
    actions->Enable();
    InputSystem::Update();
    EXPECT_EQ(Move(), Vector2(0, 1));          // Value actions check the held state
    EXPECT_FALSE(calls["Sprint"].empty());
    EXPECT_TRUE(calls["Jump"].empty());         // buttons wait for a new press
}

// The view returned by Player() acts on the map itself. As this is the only map in the asset,
// switching it off makes the whole asset report disabled.
TEST_F(PlayerInputActionsTest, PlayerViewEnablesAndDisablesTheMapOnly) {
    auto player = actions->Player();
    EXPECT_TRUE(player.enabled());
    player.Disable();
    EXPECT_FALSE(player.enabled());
    EXPECT_FALSE(actions->asset().enabled());
    Keys({Key::Space}, true);
    EXPECT_TRUE(calls["Jump"].empty());
    player.Enable();
    // The view converts to a reference to its map, so the change made through the view can be seen
    // there.
    InputActionMap& map = player;
    EXPECT_TRUE(map.enabled());
}

// A disposed set stops raising events, and reaching for its asset or actions throws
// std::logic_error. TearDown destroys the set afterwards, so that has to work on a disposed one
// too.
TEST_F(PlayerInputActionsTest, DisposeStopsTheSetAndLaterUseThrows) {
    actions->Dispose();
    Keys({Key::Space}, true);
    EXPECT_TRUE(calls["Jump"].empty());
    EXPECT_THROW(actions->asset(), std::logic_error);
    EXPECT_THROW(actions->Player().Jump(), std::logic_error);
    actions->Dispose();  // twice is harmless
}

// Counts handler calls per action, in order.
class Receiver : public PlayerInputActions::IPlayerActions {
public:
    // One entry per call, such as "Jump started", in the order the calls arrive.
    std::vector<std::string> log;
    void OnMove(const Context& c) override { Log("Move", c); }
    void OnLook(const Context& c) override { Log("Look", c); }
    void OnJump(const Context& c) override { Log("Jump", c); }
    void OnSprint(const Context& c) override { Log("Sprint", c); }
    void OnSit(const Context& c) override { Log("Sit", c); }
    void OnLean(const Context& c) override { Log("Lean", c); }

private:
    // The phase's numeric value picks the word from the table, so the table has to follow the
    // order of InputActionPhase, starting at zero.
    void Log(const char* action, const Context& c) {
        static const char* phases[] = {"disabled", "waiting", "started", "performed", "canceled"};
        log.push_back(std::string(action) + " " + phases[static_cast<int>(c.phase())]);
    }
};

// W goes down and up in separate updates and so gives all three phases, while E and the later
// inputs stay held and give no cancel. The last update handles four inputs at once, and the log
// shows them in the order they were queued: mouse, south, east, trigger.
TEST_F(PlayerInputActionsTest, ReceiverHearsStartedPerformedAndCanceledOfEachAction) {
    Receiver r;
    actions->Player().AddCallbacks(&r);
    Keys({Key::W}, true);
    Keys({Key::W}, false);
    Keys({Key::E}, true);
    Mouse::current()->QueueDelta({1, 0});
    pad->QueueButton(GamepadButton::South, true);
    pad->QueueButton(GamepadButton::East, true);
    pad->QueueTrigger(GamepadTrigger::Left, 1.0f);
    InputSystem::Update();
    EXPECT_EQ(r.log, (std::vector<std::string>{"Move started", "Move performed", "Move canceled", "Lean started",
                                               "Lean performed", "Look started", "Look performed", "Jump started",
                                               "Jump performed", "Sit started", "Sit performed", "Sprint started",
                                               "Sprint performed"}));
}

// Adding the same receiver again, or a null one, must change nothing. A double entry would show up
// both as repeated log lines and as a third listener on performed.
TEST_F(PlayerInputActionsTest, ReceiverIsNotRegisteredTwice) {
    Receiver r;
    auto player = actions->Player();
    player.AddCallbacks(&r);
    player.AddCallbacks(&r);
    player.AddCallbacks(nullptr);
    Keys({Key::Space}, true);
    EXPECT_EQ(r.log, (std::vector<std::string>{"Jump started", "Jump performed"}));
    EXPECT_EQ(actions->Player().Jump().performed.Count(), 2u);  // the recorder's and the receiver's
}

// Removing a receiver that was not added must leave the others connected. A removed one hears
// neither the release nor the next press, so its log stays at 2 entries.
TEST_F(PlayerInputActionsTest, RemoveCallbacksOnlyTouchesRegisteredReceivers) {
    Receiver registered, stranger;
    auto player = actions->Player();
    player.AddCallbacks(&registered);
    player.RemoveCallbacks(&stranger);
    Keys({Key::Space}, true);
    EXPECT_EQ(registered.log.size(), 2u);

    player.RemoveCallbacks(&registered);
    Keys({Key::Space}, false);
    Keys({Key::Space}, true);
    EXPECT_EQ(registered.log.size(), 2u);
    // Space is still held when the receiver comes back, so the first thing it hears is the cancel.
    player.AddCallbacks(&registered);  // can come back after removal
    Keys({Key::Space}, false);
    EXPECT_EQ(registered.log.back(), "Jump canceled");
}

// SetCallbacks first drops the receivers already there, so one press reaches only c, as started
// and performed.
TEST_F(PlayerInputActionsTest, SetCallbacksReplacesEveryReceiver) {
    Receiver a, b, c;
    auto player = actions->Player();
    player.AddCallbacks(&a);
    player.AddCallbacks(&b);
    player.SetCallbacks(&c);
    Keys({Key::LeftCtrl}, true);
    EXPECT_TRUE(a.log.empty());
    EXPECT_TRUE(b.log.empty());
    EXPECT_EQ(c.log.size(), 2u);

    // With null, the list is emptied and nobody is added, so c does not hear the release.
    player.SetCallbacks(nullptr);
    Keys({Key::LeftCtrl}, false);
    EXPECT_EQ(c.log.size(), 2u);
    player.AddCallbacks(&a);  // the list was emptied, so a is new again
    Keys({Key::LeftCtrl}, true);
    EXPECT_EQ(a.log.size(), 2u);
}

// Each PlayerInputActions builds its own actions. Enabling one set does not enable the other, and
// Contains tells them apart by identity, since both have an action named "Jump".
TEST_F(PlayerInputActionsTest, EachWrapperHasItsOwnSet) {
    PlayerInputActions other;  // never enabled
    int heard = 0;
    other.Player().Jump().performed += [&](const Context&) { ++heard; };
    Keys({Key::Space}, true);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(calls["Jump"].size(), 2u);
    EXPECT_FALSE(actions->Contains(other.Player().Jump()));
}

}  // namespace
