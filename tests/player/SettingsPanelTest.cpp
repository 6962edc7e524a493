/*
 * Checks the complete panel scene against stored preferences: what a first start writes, what a
 * reload restores, and what happens to damaged values. Tests act through the sliders, toggles,
 * buttons and dropdown, then look at the live record, the input type and the stored keys. Load
 * must come first, since the accessors read the pointers it finds, and a second Load stands for a
 * level restart with the preferences kept. The last two tests use a JoystickSetup alone, without
 * the scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "EngineTest.h"
#include "SettingsPanelScene.h"
#include "input/MobilePlayerInputHandler.h"
#include "input/PlayerInputTuner.h"
#include "input/ProxyPlayerInputHandler.h"
#include "platform/core/Time.h"
#include "input/touch/Joystick.h"
#include "platform/core/Cursor.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "player/Settings.h"

using namespace engine;
using namespace Vesk;
using namespace Vesk::Input;

namespace {

// The panel scene as build index 1, loaded fresh for every test and reloaded as a level restart.
class SettingsPanelTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        RegisterPanel(true);
    }
    // The flag is captured by value because the builder runs later, at each load, when this call
    // has long returned. A test that wants the other setting registers index 1 again before its
    // first Load.
    void RegisterPanel(bool isSaveInputType) {
        SceneManager::RegisterScene(1, "SettingsPanel", [isSaveInputType] { test::BuildSettingsPanelScene(isSaveInputType); });
    }
    // Returns void because ASSERT macros require it, so the result goes into the panel member.
    // Calling it again replaces the pointers, and any reference taken from the earlier scene
    // should be fetched anew.
    void Load() {
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(1, &error)) << error;
        panel = test::SettingsPanel::Find();
        ASSERT_NE(panel.settings, nullptr);
        ASSERT_NE(panel.bootstrap, nullptr);
    }
    Settings& settings() const { return *panel.settings; }
    SensitiveData& record() const { return *panel.bootstrap->sensitiveData; }
    InputType type() const { return panel.bootstrap->currentInputType->Value(); }
    // Index 0 is the variant with the run field and index 1 the standard one, as in the builder's
    // list.
    const JoystickField& field(int i) const { return settings().joystickSetup.joystickFields[static_cast<size_t>(i)]; }

    test::SettingsPanel panel;
};

// The scene starts on Mobile with nothing stored, so the first-run sensitivity of 9 must reach the
// record, the slider and the stored key alike.
TEST_F(SettingsPanelTest, FirstStartUsesTheScenesChoicesAndWritesTheJoystickKeys) {
    Load();
    EXPECT_FLOAT_EQ(record().Sensitivity(), 9.0f);
    EXPECT_FLOAT_EQ(settings().sensivitySetup.sensivitySlider->value(), 9.0f);
    EXPECT_FLOAT_EQ(settings().sensivitySetup.sensivitySlider->maxValue(), 10.0f);
    EXPECT_FLOAT_EQ(settings().sensivitySetup.cameraSpeedSmoothVerticalSlider->maxValue(), 50.0f);
    // Kept as the player's own: later scenes would start again from the configured record.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sensivitySliderSensivitySetup", -1.0f), 9.0f);

    // Standard variant on show; fading on hides both joysticks at once.
    EXPECT_EQ(settings().joystickSetup.startJoystickType, JoystickType::Standard);
    EXPECT_TRUE(field(1).group->activeSelf());
    EXPECT_FALSE(field(0).group->activeSelf());
    EXPECT_FLOAT_EQ(field(0).Joystick->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(field(1).Joystick->alpha(), 0.0f);
    // The fallback of -1 is a value the panel does not store here, so a missing key cannot pass
    // for a stored 0 or 1. That matters most for the fixed toggle, whose expected value is 0.
    EXPECT_EQ(PlayerPrefs::GetInt("startJoystickTypeJoystickSetup", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("fadingJoystickStateToggleJoystickSetup", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("fixedJoystickStateToggleJoystickSetup", -1), 0);

    Dropdown& dropdown = *settings().inputTypeSetup.inputTypeDropdown;
    // The dropdown's index selects the input type, so the order of the options is part of the
    // contract: 0 is Mobile, 1 KeyboardMouse and 2 Gamepad.
    ASSERT_EQ(dropdown.options.size(), 3u);
    EXPECT_EQ(dropdown.options[0].text, "Touch");
    EXPECT_EQ(dropdown.options[1].text, "Keyboard and mouse");
    EXPECT_EQ(dropdown.options[2].text, "Gamepad");
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_TRUE(settings().inputTypeSetup.mobileField->activeSelf());
    EXPECT_EQ(type(), InputType::Mobile);
}

// The first half proves that each change takes effect at once, the second that it comes back from
// storage. The chosen values differ from the first-start ones, for instance 4 instead of 9, so
// falling back to the scene's own settings would be noticed.
TEST_F(SettingsPanelTest, SavedSettingsSurviveASceneReload) {
    Load();
    settings().OnOpenSettings();
    settings().sensivitySetup.sensivitySlider->SetValue(4.0f);
    settings().sensivitySetup.cameraSpeedSmoothHorizontalSlider->SetValue(20.0f);
    EXPECT_FLOAT_EQ(record().Sensitivity(), 4.0f);
    EXPECT_FLOAT_EQ(record().RotateSpeedSmoothHorizontal(), 20.0f);
    settings().joystickSetup.fixedJoystickStateToggle->SetIsOn(true);
    settings().joystickSetup.fadingJoystickStateToggle->SetIsOn(false);
    settings().joystickSetup.firstJoystickTypeButton->Press();
    EXPECT_TRUE(field(0).group->activeSelf());
    EXPECT_FALSE(field(1).group->activeSelf());
    settings().inputTypeSetup.inputTypeDropdown->SetValue(1);
    EXPECT_EQ(type(), InputType::KeyboardMouse);
    EXPECT_FALSE(settings().inputTypeSetup.mobileField->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("currentInputTypeInputTypeSetup", -1), 1);

    Load();  // the level restarts
    EXPECT_FLOAT_EQ(record().Sensitivity(), 4.0f);
    EXPECT_FLOAT_EQ(settings().sensivitySetup.sensivitySlider->value(), 4.0f);
    EXPECT_FLOAT_EQ(record().RotateSpeedSmoothHorizontal(), 20.0f);
    // This slider was never moved, so restoring the horizontal value of 20 must leave the vertical
    // one at 10.
    EXPECT_FLOAT_EQ(record().RotateSpeedSmoothVertical(), 10.0f);
    EXPECT_TRUE(settings().joystickSetup.fixedJoystickStateToggle->isOn());
    EXPECT_FALSE(settings().joystickSetup.fadingJoystickStateToggle->isOn());
    EXPECT_TRUE(field(0).Joystick->fixedJoystick);
    EXPECT_FLOAT_EQ(field(0).Joystick->alpha(), 1.0f);
    EXPECT_EQ(settings().joystickSetup.startJoystickType, JoystickType::WithRunField);
    EXPECT_TRUE(field(0).group->activeSelf());
    EXPECT_EQ(type(), InputType::KeyboardMouse);
    EXPECT_EQ(settings().inputTypeSetup.inputTypeDropdown->value(), 1);
    // The restored type is keyboard, so the on-screen controls are off. The cursor is locked
    // because the reloaded panel starts closed, although it was open before the restart.
    EXPECT_FALSE(settings().joystickSetup.mobilePlayerInputHandler->gameObject()->activeSelf());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
}

// Two loads with no change by the player. The first leaves the flag at 1, so the second must take
// the 9 from the stored slider value and not choose afresh.
TEST_F(SettingsPanelTest, FirstRunSensitivityIsAppliedOnlyOnceAndKeptForLaterScenes) {
    Load();
    EXPECT_FLOAT_EQ(record().Sensitivity(), 9.0f);
    Load();
    // Not the configured initial record (1 here) again: that would undo the first run's choice.
    EXPECT_FLOAT_EQ(record().Sensitivity(), 9.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("sensitiveDataSet"), 1);
}

TEST_F(SettingsPanelTest, WithoutSavingTheTypeEachLevelStartsOnMobile) {
    RegisterPanel(false);
    Load();
    settings().inputTypeSetup.inputTypeDropdown->SetValue(1);
    EXPECT_EQ(type(), InputType::KeyboardMouse);
    // Checked before the reload, to show that the change to keyboard was never written, rather
    // than written and then ignored.
    EXPECT_FALSE(PlayerPrefs::HasKey("currentInputTypeInputTypeSetup"));
    Load();
    EXPECT_EQ(type(), InputType::Mobile);
}

TEST_F(SettingsPanelTest, DropdownFollowsAnAutomaticSwitch) {
    // The gamepad exists before the scene loads, so it is the stick movement that causes the
    // switch, not the arrival of a device.
    Gamepad& pad = InputSystem::AddDevice<Gamepad>();
    Load();
    settings().inputTypeSetup.inputTypeDropdown->SetValue(1);
    pad.QueueStick(GamepadStick::Left, Vector2(0, 1));
    // One step lets the queued stick value be read and the type change. The dropdown must then
    // move from 1 to 2 without anyone touching it.
    Step();
    EXPECT_EQ(type(), InputType::Gamepad);
    EXPECT_EQ(settings().inputTypeSetup.inputTypeDropdown->value(), 2);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    // The proxy hands out its current handler through another type, so the cast is needed to reach
    // DeltaTimeMultiplier; it gives null if the handler is of a different kind.
    auto* handler = dynamic_cast<PlayerInput::PlayerInputHandler*>(panel.bootstrap->playerInputTuner->proxyPlayerInputHandler()->playerInputHandler());
    ASSERT_NE(handler, nullptr);
    EXPECT_FLOAT_EQ(handler->DeltaTimeMultiplier(), Time::deltaTime());  // stick look now scales with frame time
}

TEST_F(SettingsPanelTest, ChoosingKeyboardInTheOpenPanelKeepsTheCursorFree) {
    Load();
    settings().OnOpenSettings();
    ASSERT_TRUE(settings().IsOpen());
    // The same choice with the panel closed locks the cursor; here the open panel still needs it
    // for clicking.
    settings().inputTypeSetup.inputTypeDropdown->SetValue(1);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

// Two kinds of damage are treated differently. Type numbers 7 and 9 match no joystick variant or
// input type, so the scene's choice stays and a message is logged. A sensitivity of 50 is a usable
// number, so it is pulled down to the slider's maximum of 10.
TEST_F(SettingsPanelTest, DamagedStoredValuesAreReportedAndTheScenesKept) {
    PlayerPrefs::SetInt("startJoystickTypeJoystickSetup", 7);
    PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 9);
    PlayerPrefs::SetFloat("sensivitySliderSensivitySetup", 50.0f);
    Load();
    EXPECT_EQ(settings().joystickSetup.startJoystickType, JoystickType::Standard);
    EXPECT_EQ(type(), InputType::Mobile);
    EXPECT_FLOAT_EQ(record().Sensitivity(), 10.0f);  // clamped by the slider's range
    EXPECT_TRUE(test::Logged("stored joystick type 7"));
    EXPECT_TRUE(test::Logged("stored input type 9"));
}

TEST_F(SettingsPanelTest, StoredFloatsThatAreNotFiniteOrOffTheScreenAreReportedAndTheScenesKept) {
    PlayerPrefs::SetFloat("sensivitySliderSensivitySetup", NAN);
    PlayerPrefs::SetFloat("cameraSpeedSmoothHorizontalSliderSensivitySetup", INFINITY);
    PlayerPrefs::SetString("dragImages1NewMobileUISetup", "nan:nan");
    PlayerPrefs::SetString("dragImages2NewMobileUISetup", "inf:-inf");
    // 1e38 still fits in a float, so a test for finiteness alone would let it through; it must be
    // refused for lying off the screen.
    PlayerPrefs::SetString("dragImages3NewMobileUISetup", "1e38:-1e38");
    Load();
    EXPECT_FLOAT_EQ(record().Sensitivity(), 9.0f);
    EXPECT_FLOAT_EQ(settings().sensivitySetup.sensivitySlider->value(), 9.0f);
    EXPECT_TRUE(std::isfinite(record().RotateSpeedSmoothHorizontal()));
    const auto& images = settings().mobileUISetup.dragHandler.dragImages;
    // These are the positions the builder gave the run field, the sit button and the jump button,
    // so refused layouts leave the controls in place.
    EXPECT_EQ(images[1]->rectTransform()->anchoredPosition(), Vector2(200, 450));
    EXPECT_EQ(images[2]->rectTransform()->anchoredPosition(), Vector2(1150, 300));
    EXPECT_EQ(images[3]->rectTransform()->anchoredPosition(), Vector2(1150, 150));
    for (const char* key : {"sensivitySliderSensivitySetup", "cameraSpeedSmoothHorizontalSliderSensivitySetup",
                            "dragImages1NewMobileUISetup", "dragImages2NewMobileUISetup", "dragImages3"})
        EXPECT_TRUE(test::Logged(key)) << key;
}

TEST_F(SettingsPanelTest, DestroyedPanelLeavesNoListenersBehind) {
    Load();
    // Slider, button and input type belong to other objects than Settings, so they outlive it and
    // their listener counts can still be read.
    Slider* slider = settings().sensivitySetup.sensivitySlider;
    Button* first = settings().joystickSetup.firstJoystickTypeButton;
    auto& type = *panel.bootstrap->currentInputType;
    const size_t before = type.onValueChanged.Count();
    Object::DestroyImmediate(settings().gameObject());
    EXPECT_EQ(slider->onValueChanged.Count(), 0u);
    EXPECT_EQ(first->onClick.Count(), 0u);
    // The input type keeps its other listeners, hence a comparison with the earlier count and not
    // with zero.
    EXPECT_EQ(type.onValueChanged.Count(), before - 2);  // the dropdown's and the hint's
}

// ---- the joystick section on its own ----

TEST(JoystickSetupTest, VariantCountMustMatchTheJoystickTypes) {
    JoystickSetup setup;
    // One variant against two joystick types, which Initialize must reject.
    setup.joystickFields.resize(1);
    // Written as try and catch because the message is checked too, which EXPECT_THROW cannot do.
    try {
        setup.Initialize();
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "The number of Joystick Type does not match the number of selected joysticks");
    }
    // Dispose has to cope with a setup whose Initialize threw halfway.
    setup.Dispose();
}

class JoystickSetupEngineTest : public test::EngineTest {};

TEST_F(JoystickSetupEngineTest, IndexPastTheVariantsIsRefused) {
    JoystickSetup setup;
    setup.Initialize();
    // The joystick types are 0 and 1, so 2 is the first index past them.
    EXPECT_THROW(setup.SetJoystickWithRunField(2), std::out_of_range);
    setup.Dispose();
}

}  // namespace
