/*
 * Checks that the debug overlay shows the current device, the chosen input type and the switch
 * setting, both right after Initialize and after a frame in which they changed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EngineTest.h"
#include "input/AutoInputSelector.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "player/VeskDebug.h"

using namespace engine;
using namespace Vesk;
using namespace Vesk::Input;

namespace {

class VeskDebugTest : public test::EngineTest {};

TEST_F(VeskDebugTest, ShowsTheDeviceTheTypeAndTheSwitchSetting) {
    InputConfig config;
    Utils::ReactiveProperty<InputType> type{InputType::KeyboardMouse};
    AutoInputSelector selector(type, &config, nullptr);
    VeskDebug* overlay = GameObject::Create("Bootstrap")->AddComponent<VeskDebug>();
    // The overlay receives pointers to locals of this test, which therefore have to stay alive
    // through the Step below.
    overlay->Initialize(&type, &selector, &config);
    // The device name is empty because no device has been used yet.
    EXPECT_EQ(overlay->Lines(), (std::array<std::string, 3>{"CurrentInputDevice: ", "ChooseInputType: KeyboardMouse",
                                                            "AutoInputSwitch: True"}));
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    pad.QueueButton(GamepadButton::South, true);
    // Changed on the config alone; the next Step must pick it up without a second Initialize.
    config.AutoInputSwitch = false;
    Step();
    EXPECT_EQ(overlay->Lines()[0], "CurrentInputDevice: " + pad.name());
    EXPECT_EQ(overlay->Lines()[2], "AutoInputSwitch: False");
    ASSERT_NE(overlay->label(), nullptr);
    // The label joins the three lines with line breaks and adds none at the end.
    EXPECT_EQ(overlay->label()->text, "CurrentInputDevice: " + pad.name() + "\nChooseInputType: KeyboardMouse\nAutoInputSwitch: False");
    EXPECT_EQ(overlay->label()->fontSize, 24);
    EXPECT_EQ(overlay->label()->color, Color::white());
}

}  // namespace
