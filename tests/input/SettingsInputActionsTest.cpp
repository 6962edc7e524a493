/*
 * Checks the action set that opens the settings, from its binding table to the callbacks a
 * listener receives. Each test builds its own SettingsInputActions, enables it where input is
 * needed, and sends events through the global InputSystem. Callbacks run inside
 * InputSystem::Update, so nothing is counted before that call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "input/SettingsInputActions.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"

using namespace engine;
using Vesk::Input::SettingsInputActions;
using Context = engine::InputAction::CallbackContext;

namespace {

class SettingsInputActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Devices are global state, so they are reset on both sides of a test to keep a pad or a
        // held key from leaking into the next one.
        InputSystem::Reset();
        pad = &InputSystem::AddDevice<Gamepad>();
    }
    void TearDown() override { InputSystem::Reset(); }

    // Queues press and release together and handles both in one update, so a single tap takes the
    // action through started, performed and canceled.
    void Tap(InputControl& control) {
        control.QueueValue(1.0f);
        control.QueueValue(0.0f);
        InputSystem::Update();
    }

    Gamepad* pad = nullptr;
};

TEST_F(SettingsInputActionsTest, MapSettingsHoldsOpenOnTabEscapeStartAndSelect) {
    SettingsInputActions actions;
    EXPECT_EQ(actions.asset().name(), "SettingsInputActions");
    ASSERT_EQ(actions.asset().actionMaps().size(), 1u);
    EXPECT_EQ(actions.Settings().Get().name(), "Settings");
    EXPECT_TRUE(actions.controlSchemes().empty());
    InputAction& open = actions.Settings().Open();
    EXPECT_EQ(open.name(), "Open");
    EXPECT_EQ(open.type(), InputActionType::Button);
    EXPECT_EQ(open.expectedControlType(), "Button");
    EXPECT_FALSE(open.initialStateCheck());
    const std::vector<InputBinding> bindings = actions.bindings();
    ASSERT_EQ(bindings.size(), 4u);
    EXPECT_EQ(bindings[0].path, "<Keyboard>/tab");
    EXPECT_EQ(bindings[1].path, "<Gamepad>/start");
    EXPECT_EQ(bindings[2].path, "<Keyboard>/escape");
    EXPECT_EQ(bindings[3].path, "<Gamepad>/select");
    for (const InputBinding& b : bindings) {
        EXPECT_EQ(b.action, "Open");
        // With no control schemes there are no groups to filter by, so all four bindings are live
        // at once.
        EXPECT_EQ(b.groups, "");
        EXPECT_EQ(b.processors, "");
    }
}

TEST_F(SettingsInputActionsTest, TabEscapeStartAndSelectPerformOpenNamingTheirDevice) {
    SettingsInputActions actions;
    actions.Enable();
    std::vector<InputDevice*> devices;
    // The set itself does not filter by device; the context names the source, which lets a
    // listener decide.
    actions.Settings().Open().performed += [&](const Context& c) { devices.push_back(c.device()); };
    Tap(Keyboard::current()->key(Key::Tab));
    Tap(pad->start());
    Tap(Keyboard::current()->key(Key::Escape));
    Tap(pad->select());
    EXPECT_EQ(devices, (std::vector<InputDevice*>{Keyboard::current(), pad, Keyboard::current(), pad}));
}

// OnOpen receives all three phases, so one tap adds 3 to calls.
class Receiver : public SettingsInputActions::ISettingsActions {
public:
    int calls = 0;
    void OnOpen(const Context&) override { ++calls; }
};

TEST_F(SettingsInputActionsTest, ReceiverIsRegisteredOnceAndCanBeReplaced) {
    SettingsInputActions actions;
    actions.Enable();
    Receiver a, b;
    auto settings = actions.Settings();
    settings.AddCallbacks(&a);
    // Adding the same receiver again has no effect; otherwise one tap would count 6.
    settings.AddCallbacks(&a);
    Tap(Keyboard::current()->key(Key::Tab));
    EXPECT_EQ(a.calls, 3);  // started, performed, canceled once each

    // Replaces every registered receiver, so only b hears the next tap.
    settings.SetCallbacks(&b);
    settings.RemoveCallbacks(&a);  // no longer registered: nothing happens
    Tap(pad->start());
    EXPECT_EQ(a.calls, 3);
    EXPECT_EQ(b.calls, 3);
    settings.RemoveCallbacks(&b);
    Tap(pad->start());
    EXPECT_EQ(b.calls, 3);
}

TEST_F(SettingsInputActionsTest, ReplacingADisposedSetLeavesOneLiveSubscription) {
    int oldCalls = 0, newCalls = 0;
    auto first = std::make_unique<SettingsInputActions>();
    first->Enable();
    first->Settings().Open().performed += [&](const Context&) { ++oldCalls; };
    // The old lambda is never removed, so it is the disposal that keeps oldCalls at 0.
    first->Dispose();
    auto second = std::make_unique<SettingsInputActions>();
    second->Enable();
    second->Settings().Open().performed += [&](const Context&) { ++newCalls; };
    Tap(Keyboard::current()->key(Key::Tab));
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 1);
}

TEST_F(SettingsInputActionsTest, HeldTabDoesNotOpenWhenEnabled) {
    Keyboard::current()->QueueKey(Key::Tab, true);
    InputSystem::Update();
    SettingsInputActions actions;
    actions.Enable();
    int calls = 0;
    actions.Settings().Open().performed += [&](const Context&) { ++calls; };
    // Tab was already down before Enable, and Open does no initial state check, so this update
    // must not take the held key for a new press.
    InputSystem::Update();
    EXPECT_EQ(calls, 0);
}

}  // namespace
