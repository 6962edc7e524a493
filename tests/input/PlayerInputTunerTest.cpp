/*
 * Drives player input from queued device events to the values that callers read. PlayerInputTuner
 * chooses a handler from a shared input type, and a proxy in front of that handler applies the
 * lock, passes look, move, sprint and lean through, and relays jump and sit. In the first fixture,
 * device events are queued and take effect in Step(), and Init must run before proxy is used
 * because it is null until then. The second fixture works on a bare proxy with touch handlers,
 * whose setters act at once without a frame step.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "input/MobilePlayerInputHandler.h"
#include "input/NewPlayerInputHandler.h"
#include "input/PlayerInputTuner.h"
#include "input/ProxyPlayerInputHandler.h"
#include "input/SettingsInputTuner.h"
#include "platform/core/Cursor.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"

using namespace engine;
using namespace Vesk::Input;
using namespace Vesk::Input::PlayerInput;
using Vesk::Utils::ReactiveProperty;

namespace {

// A tuner with a touch handler on its own object, initialised as the bootstrap does.
class PlayerInputTunerTest : public test::EngineTest {
protected:
    // The touch handler gets its own object because choosing a desktop type deactivates that
    // object. On the tuner's object it would switch the tuner off too.
    void SetUp() override {
        test::EngineTest::SetUp();
        GameObject* tunerObject = GameObject::Create("Tuner");
        tuner = tunerObject->AddComponent<PlayerInputTuner>();
        GameObject* mobileObject = GameObject::Create("MobileControls");
        mobile = mobileObject->AddComponent<MobilePlayerInputHandler>();
        tuner->_mobilePlayerInputHandler = mobile;
    }

    // The type is set before Initialize, so the tuner starts on it directly. Writes to inputType
    // after this call go through the change listener instead, which is how the tests switch
    // handlers.
    void Init(InputType type) {
        inputType.SetValue(type);
        tuner->Initialize(inputType, sensitiveData);
        proxy = tuner->proxyPlayerInputHandler();
    }

    // SetUp does not add this component; the tuner puts it on its own object, so look it up only
    // after a desktop type has been chosen.
    NewPlayerInputHandler* desktop() const { return tuner->GetComponent<NewPlayerInputHandler>(); }

    ReactiveProperty<InputType> inputType{InputType::Mobile};
    SensitiveData sensitiveData;
    PlayerInputTuner* tuner = nullptr;
    MobilePlayerInputHandler* mobile = nullptr;
    ProxyPlayerInputHandler* proxy = nullptr;
};

TEST_F(PlayerInputTunerTest, MobileTypeSelectsTouchHandlerAndFreesCursor) {
    Init(InputType::Mobile);
    EXPECT_EQ(proxy->playerInputHandler(), mobile);
    EXPECT_TRUE(mobile->gameObject()->activeSelf());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    // Callers get the proxy and not the handler behind it, so their pointer stays good across a
    // switch. The cast brings both sides to the same interface type for the comparison.
    EXPECT_EQ(tuner->CurrentPlayerInputHandler(), static_cast<IPlayerInput*>(proxy));
}

TEST_F(PlayerInputTunerTest, DesktopTypesShareOneHandlerHideTouchControlsAndLockCursor) {
    Init(InputType::KeyboardMouse);
    NewPlayerInputHandler* handler = desktop();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(proxy->playerInputHandler(), handler);
    EXPECT_FALSE(mobile->gameObject()->activeSelf());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);

    inputType.SetValue(InputType::Gamepad);
    EXPECT_EQ(proxy->playerInputHandler(), handler);
    // One component serves both desktop types. A switch that added another would leave two
    // handlers reacting to the same devices.
    EXPECT_EQ(tuner->GetComponents<NewPlayerInputHandler>().size(), 1u);
    EXPECT_TRUE(handler->IsGamepad());

    inputType.SetValue(InputType::Mobile);
    EXPECT_EQ(proxy->playerInputHandler(), mobile);
    EXPECT_TRUE(mobile->gameObject()->activeSelf());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

TEST_F(PlayerInputTunerTest, UnknownTypeKeepsTheHandler) {
    Init(InputType::KeyboardMouse);
    // Calls the switch directly, so inputType still holds KeyboardMouse. The value 7 matches no
    // handler, and the current one stays in place instead of being cleared.
    tuner->ChangeInputHandler(static_cast<InputType>(7));
    EXPECT_EQ(proxy->playerInputHandler(), desktop());
}

TEST_F(PlayerInputTunerTest, ProxyHandsItsSensitivityRecordToTheHandler) {
    sensitiveData.SetSensitivity(4);
    Init(InputType::Mobile);
    mobile->SetLookInput(Vector2(10, 0));
    EXPECT_FLOAT_EQ(proxy->CalculatedHorizontalLookDirection(), 10 * 4 * 0.01f);
    sensitiveData.SetSensitivity(2);  // shared by reference, not copied
    // The look input of 10 is still stored and the product is worked out on each read, so the
    // result drops from 0.4 to 0.2 without a new SetLookInput.
    EXPECT_FLOAT_EQ(proxy->CalculatedHorizontalLookDirection(), 10 * 2 * 0.01f);
}

TEST_F(PlayerInputTunerTest, MouseLookIsPixelsTimesScaleTimesSensitivityWhateverTheFrameTime) {
    sensitiveData.SetSensitivity(2);
    Init(InputType::KeyboardMouse);
    Step();
    Mouse::current()->QueueDelta(Vector2(10, 0));
    Step();
    // 10 pixels times a scale of 0.05 times sensitivity 2 gives 1.0. Frame time is left out
    // because a mouse delta is already the distance moved during the frame.
    EXPECT_FLOAT_EQ(proxy->CalculatedHorizontalLookDirection(), 1.0f);
    EXPECT_FLOAT_EQ(proxy->CalculatedVerticalLookDirection(), 0.0f);
    // A mouse at rest the next frame reads no look at all.
    Step();
    EXPECT_FLOAT_EQ(proxy->CalculatedHorizontalLookDirection(), 0.0f);
}

TEST_F(PlayerInputTunerTest, MouseLookVerticalIsNegated) {
    sensitiveData.SetSensitivity(1);
    Init(InputType::KeyboardMouse);
    Mouse::current()->QueueDelta(Vector2(0, 4));
    Step();
    // 4 pixels times 0.05 times sensitivity 1 is 0.2, with the sign turned over.
    EXPECT_FLOAT_EQ(proxy->CalculatedVerticalLookDirection(), -0.2f);
}

TEST_F(PlayerInputTunerTest, TouchLookIsPixelsTimesSensitivityTimesHundredth) {
    sensitiveData.SetSensitivity(9);
    Init(InputType::Mobile);
    mobile->SetLookInput(Vector2(5, 0));
    // 5 times 9 times 0.01 is 0.45. The mouse scale of 0.05 plays no part on this path.
    EXPECT_FLOAT_EQ(proxy->CalculatedHorizontalLookDirection(), 0.45f);
}

TEST_F(PlayerInputTunerTest, GamepadLookScalesWithFrameTime) {
    sensitiveData.SetSensitivity(1);
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    Init(InputType::Gamepad);
    pad.QueueStick(GamepadStick::Right, Vector2(0, 1));
    Step();
    // Stick up reads (0, -300) after the map's processors; the handler multiplies by the frame time.
    EXPECT_NEAR(desktop()->lookDirection().y, -300.0f, 1e-3f);
    // A held stick gives the same reading every frame, so it is a rate and needs the frame time;
    // without it the turn would speed up with the frame rate. A frame of 0.02 s would give -6.
    EXPECT_NEAR(proxy->CalculatedVerticalLookDirection(), -300.0f * Time::deltaTime(), 1e-3f);
}

TEST_F(PlayerInputTunerTest, DeviceFilterFollowsTheCurrentType) {
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    Init(InputType::KeyboardMouse);
    pad.QueueStick(GamepadStick::Left, Vector2(0, 1));
    Step();
    EXPECT_EQ(proxy->MoveDirection(), Vector2(0, 0));  // gamepad ignored in KeyboardMouse
    // Centre the stick before touching the keys, so that the (1, 1) below can come only from the
    // keyboard.
    pad.QueueStick(GamepadStick::Left, Vector2(0, 0));
    Step();
    Keyboard::current()->QueueKey(Key::W, true);
    Keyboard::current()->QueueKey(Key::D, true);
    Step();
    // The two keys simply add up; the diagonal is not scaled back to length 1.
    EXPECT_EQ(proxy->MoveDirection(), Vector2(1, 1));

    // Release the keys and see zero before the switch, so that a move read afterwards has to come
    // from new input.
    Keyboard::current()->QueueKey(Key::W, false);
    Keyboard::current()->QueueKey(Key::D, false);
    Step();
    EXPECT_EQ(proxy->MoveDirection(), Vector2(0, 0));

    inputType.SetValue(InputType::Gamepad);
    Keyboard::current()->QueueKey(Key::W, true);
    Step();
    EXPECT_EQ(proxy->MoveDirection(), Vector2(0, 0));  // keyboard ignored in Gamepad
    Keyboard::current()->QueueKey(Key::W, false);
    pad.QueueStick(GamepadStick::Left, Vector2(0.5f, 0));
    Step();
    // Checks the direction only, since the test does not rely on 0.5 passing through the action
    // map unchanged.
    EXPECT_GT(proxy->MoveDirection().x, 0.0f);
    EXPECT_FLOAT_EQ(proxy->MoveDirection().y, 0.0f);
}

TEST_F(PlayerInputTunerTest, KeyboardActionsReachTheProxy) {
    Init(InputType::KeyboardMouse);
    int jumps = 0, sits = 0;
    proxy->OnJumpAction += [&] { ++jumps; };
    proxy->OnSitAction += [&] { ++sits; };
    Keyboard& kb = *Keyboard::current();
    kb.QueueKey(Key::Space, true);
    kb.QueueKey(Key::LeftCtrl, true);
    kb.QueueKey(Key::LeftShift, true);
    kb.QueueKey(Key::Q, true);
    // All four presses land in one frame. Jump and sit arrive as events and are counted, while
    // sprint and lean are states read from the proxy.
    Step();
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(sits, 1);
    EXPECT_TRUE(proxy->IsSprint());
    EXPECT_FLOAT_EQ(proxy->LeanDirection(), -1.0f);
    kb.QueueKey(Key::E, true);
    kb.QueueKey(Key::LeftShift, false);
    Step();
    EXPECT_FLOAT_EQ(proxy->LeanDirection(), 0.0f);  // both lean keys cancel out
    EXPECT_FALSE(proxy->IsSprint());
    // Space is still down from the first press, so it needs a release before it can fire again.
    // Both events sit in the queue for one frame and are handled in order, so the short tap is not
    // lost.
    kb.QueueKey(Key::Space, false);
    kb.QueueKey(Key::Space, true);
    Step();
    EXPECT_EQ(jumps, 2);
}

TEST_F(PlayerInputTunerTest, LockHidesInputAndHeldStickStaysZeroAfterUnlockUntilItMoves) {
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    Init(InputType::Gamepad);
    pad.QueueStick(GamepadStick::Left, Vector2(0, 1));
    pad.QueueButton(GamepadButton::LeftShoulder, true);
    pad.QueueTrigger(GamepadTrigger::Left, 1.0f);
    Step();
    ASSERT_GT(proxy->MoveDirection().y, 0.5f);
    ASSERT_TRUE(proxy->IsSprint());

    // Locking treats the values differently: move is cleared in the handler, while lean is kept
    // there and only hidden by the proxy.
    tuner->SetIsLockInput(true);
    EXPECT_EQ(proxy->MoveDirection(), Vector2(0, 0));
    EXPECT_FALSE(proxy->IsSprint());
    EXPECT_FLOAT_EQ(proxy->LeanDirection(), 0.0f);
    EXPECT_FLOAT_EQ(desktop()->LeanDirection(), -1.0f);  // the handler keeps lean; the proxy hides it
    Step(3);
    tuner->SetIsLockInput(false);
    // The stick was held still for the three frames and sent nothing new, so the cleared move has
    // not been filled again. Lean was only hidden and is back at once.
    EXPECT_EQ(proxy->MoveDirection(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(proxy->LeanDirection(), -1.0f);
    // 0.9 differs from the held 1.0, so it counts as a change and reaches the handler.
    pad.QueueStick(GamepadStick::Left, Vector2(0, 0.9f));
    Step();
    EXPECT_GT(proxy->MoveDirection().y, 0.5f);
}

TEST_F(PlayerInputTunerTest, LockedHandlerStillStoresInput) {
    Init(InputType::KeyboardMouse);
    tuner->SetIsLockInput(true);
    Keyboard::current()->QueueKey(Key::W, true);
    Step();
    EXPECT_EQ(proxy->MoveDirection(), Vector2(0, 0));
    EXPECT_EQ(desktop()->MoveDirection(), Vector2(0, 1));
    tuner->SetIsLockInput(false);
    // W went down after the lock, so the clearing at lock time did not touch it. The stored value
    // shows as soon as the lock is lifted, without another key event.
    EXPECT_EQ(proxy->MoveDirection(), Vector2(0, 1));
}

TEST_F(PlayerInputTunerTest, DisabledDesktopHandlerStopsListeningForGood) {
    Init(InputType::KeyboardMouse);
    desktop()->SetEnabled(false);
    // Enabling again does not restore the subscriptions dropped on disable. To pause input, use
    // the lock and not the enabled flag.
    desktop()->SetEnabled(true);
    Keyboard::current()->QueueKey(Key::W, true);
    Step();
    EXPECT_EQ(desktop()->MoveDirection(), Vector2(0, 0));
}

// ---- proxy on its own ----

class ProxyPlayerInputHandlerTest : public test::EngineTest {
protected:
    // The counters listen on the proxy and not on the handlers, so they rise only when the proxy
    // passes an event on.
    void SetUp() override {
        test::EngineTest::SetUp();
        first = GameObject::Create("A")->AddComponent<MobilePlayerInputHandler>();
        second = GameObject::Create("B")->AddComponent<MobilePlayerInputHandler>();
        proxy = std::make_unique<ProxyPlayerInputHandler>(sensitiveData);
        proxy->OnJumpAction += [&] { ++jumps; };
        proxy->OnSitAction += [&] { ++sits; };
    }
    // Declared before proxy, which keeps a reference to it: members are destroyed in reverse
    // order, so the record outlives the proxy.
    SensitiveData sensitiveData;
    MobilePlayerInputHandler* first = nullptr;
    MobilePlayerInputHandler* second = nullptr;
    std::unique_ptr<ProxyPlayerInputHandler> proxy;
    int jumps = 0, sits = 0;
};

TEST_F(ProxyPlayerInputHandlerTest, LockingTwiceAndUnlockingTwiceLeavesOneRelay) {
    proxy->SetPlayerInputHandler(first);
    proxy->SetLockInput(true);
    proxy->SetLockInput(true);
    first->SetJumpInput();
    EXPECT_EQ(jumps, 0);
    proxy->SetLockInput(false);
    proxy->SetLockInput(false);
    first->SetJumpInput();
    first->SetSitInput();
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(sits, 1);
    // A second unlock that subscribed again would give two listeners here and two jumps for one
    // call.
    EXPECT_EQ(first->OnJumpAction.Count(), 1u);
}

TEST_F(ProxyPlayerInputHandlerTest, SwitchingHandlersMovesTheRelays) {
    proxy->SetPlayerInputHandler(first);
    proxy->SetPlayerInputHandler(second);
    first->SetJumpInput();
    EXPECT_EQ(jumps, 0);
    second->SetJumpInput();
    EXPECT_EQ(jumps, 1);
    // The proxy must let go of the old handler on a switch, or events from both would reach its
    // listeners.
    EXPECT_EQ(first->OnJumpAction.Count(), 0u);
    proxy->SetPlayerInputHandler(second);  // the same one again still relays once
    second->SetJumpInput();
    EXPECT_EQ(jumps, 2);
}

TEST_F(ProxyPlayerInputHandlerTest, HandlerChosenWhileLockedRelaysOnlyAfterUnlock) {
    proxy->SetPlayerInputHandler(first);
    proxy->SetLockInput(true);
    // While locked, the new handler is stored but not subscribed to; the unlock then subscribes to
    // whichever handler is current.
    proxy->SetPlayerInputHandler(second);
    second->SetJumpInput();
    EXPECT_EQ(jumps, 0);
    proxy->SetLockInput(false);
    second->SetJumpInput();
    first->SetJumpInput();
    EXPECT_EQ(jumps, 1);
}

TEST_F(ProxyPlayerInputHandlerTest, MissingHandlerIsIgnored) {
    proxy->SetPlayerInputHandler(first);
    // Null leaves the current handler in place, so the proxy goes on reading from first.
    proxy->SetPlayerInputHandler(nullptr);
    EXPECT_EQ(proxy->playerInputHandler(), first);
    first->SetMoveInput(Vector2(0, 1));
    EXPECT_EQ(proxy->MoveDirection(), Vector2(0, 1));
}

TEST_F(ProxyPlayerInputHandlerTest, DestroyedHandlerReadsZero) {
    proxy->SetPlayerInputHandler(first);
    first->SetMoveInput(Vector2(0, 1));
    // The handler held (0, 1) just before, so the zero below shows that the proxy notices the
    // destroyed object and does not return a stale value.
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(proxy->MoveDirection(), Vector2(0, 0));
    EXPECT_FALSE(proxy->IsSprint());
}

TEST_F(ProxyPlayerInputHandlerTest, LeanIsClampedByTheHandler) {
    proxy->SetPlayerInputHandler(first);
    first->SetLeanDirection(3.0f);
    EXPECT_FLOAT_EQ(proxy->LeanDirection(), 1.0f);
    first->SetLeanDirection(-2.0f);
    EXPECT_FLOAT_EQ(proxy->LeanDirection(), -1.0f);
}

}  // namespace

namespace {

// Scene teardown destroys objects in any order: listeners that outlive the shared input type
// (owned by the bootstrap) must not touch it.
TEST_F(PlayerInputTunerTest, ListenersOutlivingTheInputTypeTearDownSafely) {
    auto shortLived = std::make_unique<ReactiveProperty<InputType>>(InputType::KeyboardMouse);
    // Bypasses Init, which would bind the tuner to the fixture's longer-lived inputType.
    tuner->Initialize(*shortLived, sensitiveData);
    auto* settingsTuner = GameObject::Create("SettingsTuner")->AddComponent<SettingsInput::SettingsInputTuner>();
    settingsTuner->Initialize(*shortLived, nullptr);
    // Both tuners are still listening at this point, so the frame step and the teardown below run
    // with the type already gone.
    shortLived.reset();
    Keyboard::current()->QueueKey(Key::W, true);
    Step();  // the desktop handler's filter no longer reads the gone type
    EXPECT_FALSE(desktop()->IsGamepad());
    EXPECT_EQ(desktop()->MoveDirection(), Vector2(0, 0));  // no type: keyboard events are not wanted
    // Destroyed here and not left to the fixture, so that unsubscribing from the gone type happens
    // inside the test.
    Object::DestroyImmediate(tuner->gameObject());
    Object::DestroyImmediate(settingsTuner->gameObject());
}

}  // namespace
