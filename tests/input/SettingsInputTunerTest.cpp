/*
 * Checks how the settings panel is opened for each input type. SettingsInputTuner picks a
 * keyboard, gamepad or touch source and puts it behind a proxy whose OnOpenSettings event the
 * fixture listens to. The listener toggles the panel, and the tuner sets the cursor according to
 * whether the panel is open. Init must run before a press can count, as it both starts the tuner
 * and adds the listener.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "input/MobileSettingsInputHandler.h"
#include "input/NewSettingsInputHandler.h"
#include "input/SettingsInputTuner.h"
#include "platform/core/Cursor.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/EventSystem.h"

using namespace engine;
using namespace Vesk::Input;
using namespace Vesk::Input::SettingsInput;
using Vesk::Utils::ReactiveProperty;

namespace {

// A tuner with a touch open button and a panel that a listener toggles, as the settings panel does.
class SettingsInputTunerTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        panel = GameObject::Create("SettingsField");
        // Starts closed, so an odd number of opens leaves the panel showing and an even number
        // hides it.
        panel->SetActive(false);
        tuner = GameObject::Create("Tuner")->AddComponent<SettingsInputTuner>();
        mobile = GameObject::Create("OpenButton")->AddComponent<MobileSettingsInputHandler>();
        tuner->mobileSettingsInputHandler = mobile;
        tuner->firstSelectedObjectInSettings = GameObject::Create("FirstWidget");
    }

    // Call once per test: a second call would add another listener, and each press would then
    // toggle the panel twice and leave it as it was.
    void Init(InputType type) {
        inputType.SetValue(type);
        tuner->Initialize(inputType, panel);
        token = tuner->proxySettingsInputHandler().OnOpenSettings += [this] {
            ++opens;
            panel->SetActive(!panel->activeSelf());
        };
    }

    // Press and release each get their own frame, so the key is up again before the next press.
    void Press(Key key) {
        Keyboard::current()->QueueKey(key, true);
        Step();
        Keyboard::current()->QueueKey(key, false);
        Step();
    }
    void Press(Gamepad& pad, GamepadButton button) {
        pad.QueueButton(button, true);
        Step();
        pad.QueueButton(button, false);
        Step();
    }

    ReactiveProperty<InputType> inputType{InputType::Mobile};
    GameObject* panel = nullptr;
    SettingsInputTuner* tuner = nullptr;
    MobileSettingsInputHandler* mobile = nullptr;
    Event<>::Token token = 0;
    int opens = 0;
};

TEST_F(SettingsInputTunerTest, KeyboardTypeOpensWithTabNotStartAndFreesCursorWhileOpen) {
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    Init(InputType::KeyboardMouse);
    EXPECT_FALSE(mobile->gameObject()->activeSelf());
    Press(pad, GamepadButton::Start);
    EXPECT_EQ(opens, 0);
    Press(Key::Tab);
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    Press(Key::Tab);
    EXPECT_FALSE(panel->activeSelf());
    // The cursor follows the panel's state after the toggle: free once it is open, locked again
    // once it is closed.
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
}

TEST_F(SettingsInputTunerTest, GamepadTypeOpensWithStartNotTabAndSelectsTheFirstWidget) {
    // Selection is kept by the event system, so one has to exist before the panel opens.
    EventSystem* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    Init(InputType::Gamepad);
    Press(Key::Tab);
    EXPECT_EQ(opens, 0);
    Press(pad, GamepadButton::Start);
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(panel->activeSelf());
    // A pad has no pointer, so a widget must be selected for navigation to start from.
    EXPECT_EQ(events->currentSelectedGameObject(), tuner->firstSelectedObjectInSettings.get());
}

TEST_F(SettingsInputTunerTest, MobileTypeOpensOnlyWithTheButton) {
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    Init(InputType::Mobile);
    EXPECT_TRUE(mobile->gameObject()->activeSelf());
    Press(Key::Tab);
    Press(pad, GamepadButton::Start);
    EXPECT_EQ(opens, 0);
    // Locked by hand, because the mobile type leaves the cursor free and the check below would
    // otherwise pass without OpenSettings doing anything.
    Cursor::SetLockState(CursorLockMode::Locked);
    mobile->OpenSettings();
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

TEST_F(SettingsInputTunerTest, SwitchingKindsLeavesExactlyOneOpenSubscription) {
    Init(InputType::KeyboardMouse);
    inputType.SetValue(InputType::Gamepad);
    inputType.SetValue(InputType::KeyboardMouse);
    // Sets the same type again on purpose: a repeat must not add a subscription either.
    inputType.SetValue(InputType::KeyboardMouse);
    Press(Key::Tab);
    EXPECT_EQ(opens, 1);
    auto* handler = dynamic_cast<NewSettingsInputHandler*>(tuner->proxySettingsInputHandler().currentSettingsInput());
    ASSERT_NE(handler, nullptr);
    // The proxy exposes only the interface, hence the cast above. Counting on the action itself
    // also catches a leftover subscription that the opens counter might miss.
    EXPECT_EQ(handler->settingsInputActions()->Settings().Open().performed.Count(), 1u);
}

TEST_F(SettingsInputTunerTest, ChoosingKeyboardWhilePanelOpenKeepsCursorFree) {
    Init(InputType::Mobile);
    mobile->OpenSettings();
    ASSERT_TRUE(panel->activeSelf());
    inputType.SetValue(InputType::KeyboardMouse);
    // The keyboard type locks the cursor while the panel is closed; an open panel takes
    // precedence, since its widgets need the pointer.
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_FALSE(mobile->gameObject()->activeSelf());
}

TEST_F(SettingsInputTunerTest, GamepadWithoutConnectedPadFreesCursorOnSwitch) {
    Init(InputType::KeyboardMouse);
    // Locked by hand so that the free cursor below has to come from the switch. No pad was added,
    // so there is nothing to navigate with except the pointer.
    Cursor::SetLockState(CursorLockMode::Locked);
    inputType.SetValue(InputType::Gamepad);
    EXPECT_EQ(Gamepad::current(), nullptr);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

TEST_F(SettingsInputTunerTest, DestroyedTunerStopsFollowingTheType) {
    Init(InputType::KeyboardMouse);
    Object::DestroyImmediate(tuner->gameObject());
    inputType.SetValue(InputType::Mobile);
    Press(Key::Tab);
    EXPECT_EQ(opens, 0);
    // inputType outlives the tuner, so a listener left behind would be called on a destroyed
    // object at the next change.
    EXPECT_EQ(inputType.onValueChanged.Count(), 0u);
}

}  // namespace

namespace {

TEST_F(SettingsInputTunerTest, TouchHandlerDestroyedFirstIsForgottenSafely) {
    Init(InputType::Mobile);
    Object::DestroyImmediate(mobile->gameObject());
    // The proxy reports a destroyed handler as null and does not hand out a dangling pointer.
    EXPECT_EQ(tuner->proxySettingsInputHandler().currentSettingsInput(), nullptr);
    inputType.SetValue(InputType::KeyboardMouse);  // replaces the dead handler without touching it
    Press(Key::Tab);
    EXPECT_EQ(opens, 1);
}

}  // namespace
