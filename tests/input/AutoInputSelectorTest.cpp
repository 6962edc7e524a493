/*
 * Checks how the selector turns device activity into the current input type. The fixture holds the
 * config, the reactive input type and the settings, and Make builds a selector on top of them.
 * Device events are queued and take effect on Step; tests then read the input type and the device
 * last used. These two results are separate: the input type can be held back while the followed
 * device still changes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EngineTest.h"
#include "input/AutoInputSelector.h"
#include "input/InputConfig.h"
#include "platform/core/Resources.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touchscreen.h"
#include "player/Settings.h"

using namespace engine;
using namespace Vesk::Input;
using Vesk::Utils::ReactiveProperty;

namespace {

class AutoInputSelectorTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        config = std::make_unique<InputConfig>();
        panel = GameObject::Create("SettingsField");
        panel->SetActive(false);
        settings = GameObject::Create("Settings")->AddComponent<Vesk::Settings>();
        settings->settingsField = panel;
        pad = &InputSystem::AddDevice<Gamepad>();
    }
    // Kept out of SetUp so that a test can first change the input type, the config or the panel
    // the selector will start with.
    void Make() { selector = std::make_unique<AutoInputSelector>(inputType, config.get(), settings); }
    void MoveStick() {
        pad->QueueStick(GamepadStick::Left, Vector2(0, 1));
        Step();
    }

    std::unique_ptr<InputConfig> config;
    ReactiveProperty<InputType> inputType{InputType::KeyboardMouse};
    GameObject* panel = nullptr;
    Vesk::Settings* settings = nullptr;
    Gamepad* pad = nullptr;
    // Declared last so that it is destroyed first, while the config and input type it was built
    // with still exist.
    std::unique_ptr<AutoInputSelector> selector;
};

TEST_F(AutoInputSelectorTest, GamepadStickSwitchesKeyboardMouseToGamepadAndBack) {
    Make();
    MoveStick();
    EXPECT_EQ(inputType.Value(), InputType::Gamepad);
    EXPECT_EQ(selector->CurrentInputDevice(), pad);
    Keyboard::current()->QueueKey(Key::W, true);
    Step();
    EXPECT_EQ(inputType.Value(), InputType::KeyboardMouse);
    Mouse::current()->QueueDelta(Vector2(3, 0));
    Step();
    EXPECT_EQ(inputType.Value(), InputType::KeyboardMouse);
}

TEST_F(AutoInputSelectorTest, NeverLeavesMobile) {
    inputType.SetValue(InputType::Mobile);
    Make();
    int changes = 0;
    // Subscribing after SetValue keeps the test's own change to Mobile out of the count.
    inputType.Subscribe([&](InputType) { ++changes; });
    MoveStick();
    Keyboard::current()->QueueKey(Key::W, true);
    Mouse::current()->QueueDelta(Vector2(3, 0));
    Step();
    EXPECT_EQ(inputType.Value(), InputType::Mobile);
    EXPECT_EQ(changes, 0);
    // Key and mouse events were queued for the same frame, with the mouse last, so the mouse ends
    // up as the current device.
    EXPECT_EQ(selector->CurrentInputDevice(), Mouse::current());
}

TEST_F(AutoInputSelectorTest, NoSwitchWhilePanelOpenButDeviceStillFollowed) {
    panel->SetActive(true);
    Make();
    MoveStick();
    EXPECT_EQ(inputType.Value(), InputType::KeyboardMouse);
    EXPECT_EQ(selector->CurrentInputDevice(), pad);
    panel->SetActive(false);
    // The stick moves to a new value, from (0, 1) to (0.5, 0), so there is fresh activity for the
    // selector to react to once the panel is closed.
    pad->QueueStick(GamepadStick::Left, Vector2(0.5f, 0));
    Step();
    EXPECT_EQ(inputType.Value(), InputType::Gamepad);
}

TEST_F(AutoInputSelectorTest, NoSwitchWhenAutoSwitchIsOff) {
    config->AutoInputSwitch = false;
    Make();
    MoveStick();
    EXPECT_EQ(inputType.Value(), InputType::KeyboardMouse);
    EXPECT_EQ(selector->CurrentInputDevice(), pad);
}

TEST_F(AutoInputSelectorTest, TouchscreenCountsAsMobile) {
    Touchscreen& screen = InputSystem::AddDevice<Touchscreen>();
    Make();
    screen.QueueTouch(1, TouchPhase::Began, Vector2(10, 10));
    Step();
    EXPECT_EQ(inputType.Value(), InputType::Mobile);
}

TEST_F(AutoInputSelectorTest, DisposeStopsListening) {
    Make();
    selector->Dispose();
    MoveStick();
    EXPECT_EQ(inputType.Value(), InputType::KeyboardMouse);
    // No device was used before Dispose, so null shows that the stick movement went unheard.
    EXPECT_EQ(selector->CurrentInputDevice(), nullptr);
    selector->Dispose();  // twice is harmless
}

}  // namespace
