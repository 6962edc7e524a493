#include <gtest/gtest.h>

#include "EngineTest.h"
#include "input/MobilePlayerInputHandler.h"
#include "input/MobileSettingsInputHandler.h"
#include "input/PlayerInputTuner.h"
#include "input/SettingsInputTuner.h"
#include "platform/input/Keyboard.h"
#include "platform/store/PlayerPrefs.h"
#include "player/Settings.h"

using namespace engine;
using namespace Vesk::Input;
using Vesk::Utils::ReactiveProperty;

namespace {

// The panel with both tuners, initialised in the bootstrap's order.
class SettingsTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        GameObject* root = GameObject::Create("Bootstrap");
        playerTuner = root->AddComponent<PlayerInput::PlayerInputTuner>();
        settingsTuner = root->AddComponent<SettingsInput::SettingsInputTuner>();
        mobile = GameObject::Create("MobileControls")->AddComponent<PlayerInput::MobilePlayerInputHandler>();
        playerTuner->_mobilePlayerInputHandler = mobile;
        mobileOpen = GameObject::Create("OpenButton")->AddComponent<SettingsInput::MobileSettingsInputHandler>();
        settingsTuner->mobileSettingsInputHandler = mobileOpen;
        panel = GameObject::Create("SettingsField");
        panel->SetActive(false);
        settings = GameObject::Create("Settings")->AddComponent<Vesk::Settings>();
        settings->settingsField = panel;
    }

    void Init() {
        playerTuner->Initialize(inputType, sensitiveData);
        settings->Initialize(playerTuner, settingsTuner, inputType, sensitiveData);
    }

    ReactiveProperty<InputType> inputType{InputType::Mobile};
    SensitiveData sensitiveData;
    PlayerInput::PlayerInputTuner* playerTuner = nullptr;
    SettingsInput::SettingsInputTuner* settingsTuner = nullptr;
    PlayerInput::MobilePlayerInputHandler* mobile = nullptr;
    SettingsInput::MobileSettingsInputHandler* mobileOpen = nullptr;
    GameObject* panel = nullptr;
    Vesk::Settings* settings = nullptr;
};

TEST_F(SettingsTest, FirstRunSetsSensitivityNineAndStoresOnlyTheFlag) {
    Init();
    EXPECT_FLOAT_EQ(sensitiveData.Sensitivity(), 9.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("sensitiveDataSet"), 1);
}

TEST_F(SettingsTest, LaterRunKeepsTheConfiguredSensitivity) {
    PlayerPrefs::SetInt("sensitiveDataSet", 1);
    sensitiveData.SetSensitivity(3);
    Init();
    EXPECT_FLOAT_EQ(sensitiveData.Sensitivity(), 3.0f);
}

TEST_F(SettingsTest, FirstRunOnDesktopTypeGivesTwo) {
    inputType.SetValue(InputType::KeyboardMouse);
    Init();
    EXPECT_FLOAT_EQ(sensitiveData.Sensitivity(), 2.0f);
}

TEST_F(SettingsTest, FirstRunSensitivityFollowsTheStoredInputTypeAboutToBeLoaded) {
    // What a desktop's first start stores before its first level.
    settings->inputTypeSetup.isSaveInputType = true;
    PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", static_cast<int>(InputType::KeyboardMouse));
    Init();
    EXPECT_EQ(inputType.Value(), InputType::KeyboardMouse);
    EXPECT_FLOAT_EQ(sensitiveData.Sensitivity(), 2.0f);
}

TEST_F(SettingsTest, ToggleOpensLocksAndClosesUnlocks) {
    Init();
    mobile->SetMoveInput(Vector2(0, 1));
    mobileOpen->OpenSettings();
    EXPECT_TRUE(settings->IsOpen());
    EXPECT_TRUE(playerTuner->proxyPlayerInputHandler()->isLockInput());
    EXPECT_EQ(playerTuner->CurrentPlayerInputHandler()->MoveDirection(), Vector2(0, 0));
    mobileOpen->OpenSettings();
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_FALSE(playerTuner->proxyPlayerInputHandler()->isLockInput());
}

TEST_F(SettingsTest, ClosingThePanelUnlocksEvenIfControlsWereTakenAway) {
    Init();
    playerTuner->SetIsLockInput(true);  // a dialog took the controls
    settings->OnOpenSettings();
    settings->OnOpenSettings();
    EXPECT_FALSE(playerTuner->proxyPlayerInputHandler()->isLockInput());
}

TEST_F(SettingsTest, TabTogglesThePanelOnKeyboard) {
    inputType.SetValue(InputType::KeyboardMouse);
    Init();
    Keyboard::current()->QueueKey(Key::Tab, true);
    Step();
    EXPECT_TRUE(settings->IsOpen());
    EXPECT_TRUE(playerTuner->proxyPlayerInputHandler()->isLockInput());
}

TEST_F(SettingsTest, DestroyedPanelNoLongerListens) {
    inputType.SetValue(InputType::KeyboardMouse);
    Init();
    Object::DestroyImmediate(settings->gameObject());
    Keyboard::current()->QueueKey(Key::Tab, true);
    Step();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(playerTuner->proxyPlayerInputHandler()->isLockInput());
}

}  // namespace
