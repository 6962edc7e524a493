/*
 * Checks the gamepad device through the static InputSystem: which pad is current, how queued
 * values reach the controls, and how controls are found by name. A test queues a value on a device
 * or control, calls InputSystem::Update() to apply it, and only then reads the control. The system
 * is shared between tests, so the fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"


namespace engine {
// Readable vectors in failure messages.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace engine

using namespace engine;

namespace {

class GamepadTest : public ::testing::Test {
protected:
    // A pad left by an earlier test would break the checks on names and on a null current().
    void SetUp() override { InputSystem::Reset(); }
    void TearDown() override { InputSystem::Reset(); }
};

TEST_F(GamepadTest, NoGamepadUntilOneIsAdded) {
    EXPECT_EQ(Gamepad::current(), nullptr);
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    EXPECT_EQ(Gamepad::current(), &pad);
    EXPECT_EQ(pad.name(), "Gamepad");
}

TEST_F(GamepadTest, CurrentFollowsConnectsAndDisconnects) {
    Gamepad& first = InputSystem::AddDevice<Gamepad>();
    Gamepad& second = InputSystem::AddDevice<Gamepad>();
    // The first pad already holds the plain name, so the second gets a number appended.
    EXPECT_EQ(second.name(), "Gamepad1");
    EXPECT_EQ(Gamepad::current(), &second);

    InputSystem::RemoveDevice(second);
    // The device is read after its removal, so RemoveDevice() must leave the object alive.
    EXPECT_FALSE(second.added());
    // Removing the current pad falls back to the one still connected, not to null.
    EXPECT_EQ(Gamepad::current(), &first);

    InputSystem::RemoveDevice(first);
    EXPECT_EQ(Gamepad::current(), nullptr);
}

TEST_F(GamepadTest, UsingAGamepadMakesItCurrent) {
    Gamepad& first = InputSystem::AddDevice<Gamepad>();
    InputSystem::AddDevice<Gamepad>();
    // The second pad became current by being added last, so only this button event can move
    // current() back to first.
    first.QueueButton(GamepadButton::South, true);
    InputSystem::Update();
    EXPECT_EQ(Gamepad::current(), &first);
}

TEST_F(GamepadTest, QueuedEventsOfARemovedGamepadAreDropped) {
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    pad.QueueButton(GamepadButton::South, true);
    // The press is still pending here. Removal has to discard it, or Update() would press a button
    // on a disconnected pad.
    InputSystem::RemoveDevice(pad);
    InputSystem::Update();
    EXPECT_FALSE(pad.buttonSouth().isPressed());
    EXPECT_TRUE(InputSystem::eventsThisFrame().empty());
}

TEST_F(GamepadTest, StickPartsFollowTheStick) {
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    // The four direction parts are one-sided and not negative: y = -0.8 gives down 0.8 and up 0, x
    // = 0.6 gives right 0.6 and left 0. The y axis counts as pressed at -0.8, so its press check
    // goes by size, not sign.
    pad.QueueStick(GamepadStick::Left, {0.6f, -0.8f});
    InputSystem::Update();
    const struct {
        const char* path;
        float value;
        bool pressed;
    } cases[] = {
        {"leftStick/x", 0.6f, true}, {"leftStick/y", -0.8f, true}, {"leftStick/up", 0.0f, false},
        {"leftStick/down", 0.8f, true}, {"leftStick/left", 0.0f, false}, {"leftStick/right", 0.6f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        InputControl* control = pad.FindControl(c.path);
        // Stops the test before a null control is dereferenced.
        ASSERT_NE(control, nullptr);
        EXPECT_FLOAT_EQ(control->ReadFloat(), c.value);
        EXPECT_EQ(control->isPressed(), c.pressed);
    }
    EXPECT_TRUE(pad.FindControl("leftStick/down")->wasPressedThisFrame());
}

TEST_F(GamepadTest, DpadButtonsBuildTheDpadVector) {
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    pad.QueueButton(GamepadButton::DpadUp, true);
    InputSystem::Update();
    EXPECT_EQ(pad.dpad().ReadVector2(), Vector2(0, 1));
    pad.QueueButton(GamepadButton::DpadRight, true);
    InputSystem::Update();
    // The vector is not scaled to length 1 when two directions are held.
    EXPECT_EQ(pad.dpad().ReadVector2(), Vector2(1, 1));
    pad.QueueButton(GamepadButton::DpadUp, false);
    InputSystem::Update();
    EXPECT_EQ(pad.dpad().ReadVector2(), Vector2(1, 0));
    EXPECT_TRUE(pad.button(GamepadButton::DpadUp).wasReleasedThisFrame());
    EXPECT_TRUE(pad.button(GamepadButton::DpadRight).isPressed());
}

TEST_F(GamepadTest, TriggerCountsAsPressedFromHalfWay) {
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    // The two pulls, 0.4 and 0.6, lie on either side of the press point. Below it the trigger
    // still reports its analog value.
    pad.QueueTrigger(GamepadTrigger::Left, 0.4f);
    InputSystem::Update();
    EXPECT_FALSE(pad.leftTrigger().isPressed());
    EXPECT_FLOAT_EQ(pad.leftTrigger().ReadFloat(), 0.4f);
    pad.QueueTrigger(GamepadTrigger::Left, 0.6f);
    InputSystem::Update();
    EXPECT_TRUE(pad.leftTrigger().wasPressedThisFrame());
}

TEST_F(GamepadTest, ControlNamesFindTheirControls) {
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    const struct {
        const char* name;
        InputControl* control;
    } cases[] = {
        {"leftStick", &pad.leftStick()},         {"rightStick", &pad.rightStick()},
        {"leftTrigger", &pad.leftTrigger()},     {"rightTrigger", &pad.rightTrigger()},
        {"leftShoulder", &pad.leftShoulder()},   {"rightShoulder", &pad.rightShoulder()},
        {"buttonSouth", &pad.buttonSouth()},     {"buttonNorth", &pad.buttonNorth()},
        {"buttonEast", &pad.buttonEast()},       {"buttonWest", &pad.buttonWest()},
        {"start", &pad.start()},                 {"select", &pad.select()},
        {"dpad", &pad.dpad()},                   {"leftStickPress", &pad.leftStickPress()},
        {"rightStickPress", &pad.rightStickPress()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares addresses: the lookup has to return the very control the accessor gives, not an
        // equal one.
        EXPECT_EQ(pad.FindControl(c.name), c.control);
        EXPECT_EQ(c.control->name(), c.name);
    }
    EXPECT_EQ(pad.FindControl("rightStick/up"), pad.rightStick().FindChild("up"));
    // Path lookup ignores case.
    EXPECT_EQ(pad.FindControl("RIGHTSTICK/UP"), pad.rightStick().FindChild("up"));
    // An unknown child gives null rather than the parent stick.
    EXPECT_EQ(pad.FindControl("rightStick/middle"), nullptr);
}

TEST_F(GamepadTest, RunnerStyleFeedByControlName) {
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    // A control can be fed without naming its button or stick enum. The value's type fits the
    // control, a Vector2 for the stick and a float for the button, and it still waits for
    // Update().
    pad.FindControl("leftStick")->QueueValue(Vector2(0.25f, 1.0f));
    pad.FindControl("buttonNorth")->QueueValue(1.0f);
    InputSystem::Update();
    EXPECT_EQ(pad.leftStick().ReadVector2(), Vector2(0.25f, 1.0f));
    EXPECT_TRUE(pad.buttonNorth().isPressed());
}

}  // namespace
