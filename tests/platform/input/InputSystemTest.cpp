/*
 * Checks how InputSystem holds devices, applies queued input and hands out events. Input queued on
 * a device changes nothing until InputSystem::Update, which applies the queued events, calls the
 * onEvent hook for them and leaves them readable through eventsThisFrame. Devices and queue are
 * static state shared by the tests, so the fixture resets them before and after each one. Reset
 * replaces the devices, so a reference to one is good only until the next Reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touchscreen.h"

using namespace engine;

namespace {

class InputSystemTest : public ::testing::Test {
protected:
    void SetUp() override { InputSystem::Reset(); }
    void TearDown() override { InputSystem::Reset(); }
};

TEST_F(InputSystemTest, ResetLeavesAFreshKeyboardAndMouseOnly) {
    // Saved as a plain number because Reset replaces the keyboard. A different id afterwards shows
    // that a new device was made, not the old one cleared.
    const int oldKeyboardId = Keyboard::current()->deviceId();
    InputSystem::AddDevice<Gamepad>();
    InputSystem::AddDevice<Touchscreen>();
    Keyboard::current()->QueueKey(Key::W, true);

    InputSystem::Reset();
    // An assertion that stops the test, since the next lines index into the list.
    ASSERT_EQ(InputSystem::devices().size(), 2u);
    EXPECT_EQ(InputSystem::devices()[0]->type(), InputDeviceType::Keyboard);
    EXPECT_EQ(InputSystem::devices()[1]->type(), InputDeviceType::Mouse);
    EXPECT_NE(Keyboard::current(), nullptr);
    EXPECT_NE(Keyboard::current()->deviceId(), oldKeyboardId);
    EXPECT_EQ(Gamepad::current(), nullptr);
    EXPECT_EQ(Touchscreen::current(), nullptr);

    InputSystem::Update();  // the queued key went with the old devices
    EXPECT_FALSE(Keyboard::current()->key(Key::W).isPressed());
    EXPECT_TRUE(InputSystem::eventsThisFrame().empty());
}

TEST_F(InputSystemTest, HookSeesEveryEventInOrderWithItsDeviceAndControl) {
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    Keyboard& keyboard = *Keyboard::current();
    Mouse& mouse = *Mouse::current();
    std::vector<std::string> seen;
    bool stateAppliedBeforeHook = true;
    // The token is needed to unsubscribe below. The lambda captures locals by reference, so it
    // must not stay subscribed after the test returns.
    auto token = InputSystem::onEvent() += [&](const InputEvent& e) {
        seen.push_back(e.device->name() + ":" + e.control->localPath());
        // Asks, at the moment of the call, whether the key already shows the event's value. The &&
        // chain keeps a mismatch on the press from being hidden by a match on the release.
        if (e.control == &keyboard.key(Key::E))
            stateAppliedBeforeHook = stateAppliedBeforeHook && e.control->isPressed() == (e.value.x > 0);
    };

    keyboard.QueueKey(Key::E, true);
    pad.QueueStick(GamepadStick::Right, {0, 1});
    mouse.QueueDelta({3, 0});
    keyboard.QueueKey(Key::E, false);
    InputSystem::Update();
    InputSystem::onEvent() -= token;

    EXPECT_EQ(seen, (std::vector<std::string>{"Keyboard:e", "Gamepad:rightStick", "Mouse:delta", "Keyboard:e"}));
    EXPECT_TRUE(stateAppliedBeforeHook);
    EXPECT_EQ(InputSystem::eventsThisFrame().size(), 4u);
}

TEST_F(InputSystemTest, EventsQueuedInsideTheHookWaitForTheNextUpdate) {
    Keyboard& keyboard = *Keyboard::current();
    int calls = 0;
    auto token = InputSystem::onEvent() += [&](const InputEvent&) {
        // Only the first call queues R. Without the count, the R event would queue another one in
        // its turn on the next update.
        if (++calls == 1) keyboard.QueueKey(Key::R, true);
    };
    keyboard.QueueKey(Key::T, true);
    InputSystem::Update();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(keyboard.key(Key::R).isPressed());
    InputSystem::Update();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(keyboard.key(Key::R).isPressed());
    InputSystem::onEvent() -= token;
}

TEST_F(InputSystemTest, FindControlResolvesBindingPathsOnCurrentDevices) {
    // Results are compared by address: a path must lead to the very control object the device
    // hands out. An absent device, an unknown control name and a device name without angle
    // brackets each give null.
    EXPECT_EQ(InputSystem::FindControl("<Keyboard>/leftCtrl"), &Keyboard::current()->key(Key::LeftCtrl));
    EXPECT_EQ(InputSystem::FindControl("<Mouse>/delta"), &Mouse::current()->delta());
    EXPECT_EQ(InputSystem::FindControl("<Gamepad>/leftStick"), nullptr);  // no gamepad yet
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    EXPECT_EQ(InputSystem::FindControl("<Gamepad>/rightStick/up"), pad.rightStick().FindChild("up"));
    EXPECT_EQ(InputSystem::FindControl("<Keyboard>/nope"), nullptr);
    EXPECT_EQ(InputSystem::FindControl("Keyboard/w"), nullptr);
}

TEST_F(InputSystemTest, UnchangedValuesDoNotCountAsPresses) {
    Keyboard& keyboard = *Keyboard::current();
    keyboard.QueueKey(Key::W, true);
    InputSystem::Update();
    keyboard.QueueKey(Key::W, true);  // a repeat from the platform
    InputSystem::Update();
    // The key went from down to down, so there is no edge to report even though an event was
    // queued.
    EXPECT_FALSE(keyboard.key(Key::W).wasPressedThisFrame());
    EXPECT_TRUE(keyboard.key(Key::W).isPressed());
}

}  // namespace
