/*
 * Tests the Settings component on a few hand-made objects, without canvas or scene. A test
 * prepares the input type and the stored values, calls Init to connect the tuner and then the
 * panel, and drives the panel by key, gamepad button or the on-screen handler. Opening locks the
 * player's input, stops time and, on keyboard, frees the cursor; closing has to put these back.
 * Death, leaving the level and destruction of the panel are the cases where that must happen
 * without the player closing it.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "input/MobilePlayerInputHandler.h"
#include "input/MobileSettingsInputHandler.h"
#include "input/PlayerInputTuner.h"
#include "input/SettingsInputTuner.h"
#include "core/SettingsHelper.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Text.h"
#include "player/stats/PlayerHealth.h"
#include "platform/store/PlayerPrefs.h"
#include "player/Settings.h"

using namespace engine;
using namespace Vesk::Input;
using Vesk::Utils::ReactiveProperty;

namespace {

// The panel with both tuners, initialised in the bootstrap's order.
class SettingsTest : public test::EngineTest {
protected:
    // Builds the objects but leaves Init to the tests, since several must set the input type, a
    // stored key or a text field before the panel reads it.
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
        // The hint's text sits on an object of its own, so hiding it does not switch off the
        // helper that controls it.
        GameObject* hint = GameObject::Create("SettingsHint");
        helper = GameObject::Create("Helper")->AddComponent<SettingsHelper>();
        helper->text = hint->AddComponent<Text>();
        settings->settingsHelper = helper;
    }
    // Press and release are processed in separate steps, so the press is seen and the next Tap
    // counts as a new one. A test therefore goes on with the key up.
    void Tap(Key key) {
        Keyboard::current()->QueueKey(key, true);
        Step();
        Keyboard::current()->QueueKey(key, false);
        Step();
    }
    // The same two steps for a gamepad button, which is driven by value: 1 is held, 0 released.
    void Tap(InputControl& button) {
        button.QueueValue(1.0f);
        Step();
        button.QueueValue(0.0f);
        Step();
    }

    // The tuner has to be initialised before the panel, which receives it. Both get references to
    // the fixture's input type and record, so a later SetValue in a test reaches them directly.
    void Init() {
        playerTuner->Initialize(inputType, sensitiveData);
        settings->Initialize(playerTuner, settingsTuner, inputType, sensitiveData);
    }

    ReactiveProperty<InputType> inputType{InputType::Mobile};
    SensitiveData sensitiveData;
    // Plain pointers to components that belong to their game objects; after DestroyImmediate on
    // such an object they must not be used.
    PlayerInput::PlayerInputTuner* playerTuner = nullptr;
    SettingsInput::SettingsInputTuner* settingsTuner = nullptr;
    PlayerInput::MobilePlayerInputHandler* mobile = nullptr;
    SettingsInput::MobileSettingsInputHandler* mobileOpen = nullptr;
    GameObject* panel = nullptr;
    Vesk::Settings* settings = nullptr;
    SettingsHelper* helper = nullptr;
};

// The fixture starts on Mobile, where the first run gives 9.
TEST_F(SettingsTest, FirstRunSetsSensitivityNineAndStoresOnlyTheFlag) {
    Init();
    EXPECT_FLOAT_EQ(sensitiveData.Sensitivity(), 9.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("sensitiveDataSet"), 1);
}

TEST_F(SettingsTest, LaterRunKeepsTheConfiguredSensitivity) {
    // A flag of 1 marks the first run as done, so Init must leave the configured 3 alone.
    PlayerPrefs::SetInt("sensitiveDataSet", 1);
    sensitiveData.SetSensitivity(3);
    Init();
    EXPECT_FLOAT_EQ(sensitiveData.Sensitivity(), 3.0f);
}

TEST_F(SettingsTest, FirstRunOnDesktopTypeGivesTwo) {
    // Has to come before Init, because the first-run sensitivity is chosen there: 2 for this type,
    // not Mobile's 9.
    inputType.SetValue(InputType::KeyboardMouse);
    Init();
    EXPECT_FLOAT_EQ(sensitiveData.Sensitivity(), 2.0f);
}

TEST_F(SettingsTest, FirstRunSensitivityFollowsTheStoredInputTypeAboutToBeLoaded) {
    // What a desktop's first start stores before its first level.
    settings->inputTypeSetup.isSaveInputType = true;
    // The live type is still Mobile when Init begins and changes to the stored one during it.
    // Choosing the sensitivity by the live type would give 9; the expected 2 shows that the stored
    // type is looked at first.
    PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", static_cast<int>(InputType::KeyboardMouse));
    Init();
    EXPECT_EQ(inputType.Value(), InputType::KeyboardMouse);
    EXPECT_FLOAT_EQ(sensitiveData.Sensitivity(), 2.0f);
}

TEST_F(SettingsTest, ToggleOpensLocksAndClosesUnlocks) {
    Init();
    // Holds the stick forward, so the zero direction below proves the lock; without input it would
    // be zero anyway.
    mobile->SetMoveInput(Vector2(0, 1));
    mobileOpen->OpenSettings();
    EXPECT_TRUE(settings->IsOpen());
    EXPECT_TRUE(playerTuner->proxyPlayerInputHandler()->isLockInput());
    EXPECT_EQ(playerTuner->CurrentPlayerInputHandler()->MoveDirection(), Vector2(0, 0));
    mobileOpen->OpenSettings();
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_FALSE(playerTuner->proxyPlayerInputHandler()->isLockInput());
}

// The panel must remember the lock it found on opening. With the controls already taken away,
// closing leaves them locked; otherwise closing unlocks them. Simply unlocking on close would fail
// the first round.
TEST_F(SettingsTest, ClosingThePanelGivesTheControlsBackAsTheyWere) {
    Init();
    for (bool takenAway : {true, false}) {
        playerTuner->SetIsLockInput(takenAway);  // a dialog took the controls, or not
        settings->OnOpenSettings();
        EXPECT_TRUE(playerTuner->proxyPlayerInputHandler()->isLockInput());
        settings->OnOpenSettings();
        EXPECT_EQ(playerTuner->proxyPlayerInputHandler()->isLockInput(), takenAway);
    }
}

TEST_F(SettingsTest, TabTogglesThePanelOnKeyboard) {
    inputType.SetValue(InputType::KeyboardMouse);
    Init();
    Keyboard::current()->QueueKey(Key::Tab, true);
    Step();
    EXPECT_TRUE(settings->IsOpen());
    EXPECT_TRUE(playerTuner->proxyPlayerInputHandler()->isLockInput());
}

// The panel object is separate from Settings and outlives it, so its active flag can show that Tab
// no longer reaches anything.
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

namespace {

// The keys and buttons that open the panel, each on the input type it belongs to.
struct OpenControl {
    InputType type;
    // Selects the control in Press and also serves as the test's name suffix, so it must be unique
    // and consist of letters, digits or underscores.
    const char* name;
};

class SettingsPauseTest : public SettingsTest, public ::testing::WithParamInterface<OpenControl> {
protected:
    // Any name other than the first three falls through to select. The gamepad branches need pad,
    // which the test body sets before its first Press.
    void Press() {
        const std::string name = GetParam().name;
        if (name == "tab") Tap(Key::Tab);
        else if (name == "escape") Tap(Key::Escape);
        else if (name == "start") Tap(pad->start());
        else Tap(pad->select());
    }
    Gamepad* pad = nullptr;
};

TEST_P(SettingsPauseTest, OpeningFreezesTimeAndTheSameControlResumesAtTheScaleBefore) {
    pad = &InputSystem::AddDevice<Gamepad>();
    inputType.SetValue(GetParam().type);
    Init();
    // Half speed rather than 1, so a panel that resumed at normal speed instead of the earlier
    // scale would be caught.
    Time::SetTimeScale(0.5f);  // a slowed moment of the level
    Press();
    ASSERT_TRUE(settings->IsOpen());
    EXPECT_TRUE(playerTuner->proxyPlayerInputHandler()->isLockInput());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // Taken after the opening control has been released, with time already stopped; a second of
    // steps must not move it. The Press that follows shows that input is still handled at time
    // scale 0.
    const float frozen = Time::time();
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Time::time(), frozen);
    Press();
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_FALSE(playerTuner->proxyPlayerInputHandler()->isLockInput());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Controls, SettingsPauseTest,
                         ::testing::Values(OpenControl{InputType::KeyboardMouse, "tab"},
                                           OpenControl{InputType::KeyboardMouse, "escape"},
                                           OpenControl{InputType::Gamepad, "start"},
                                           OpenControl{InputType::Gamepad, "select"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, ResumeClosesThePanelAndGivesTheCursorBackToTheGame) {
    inputType.SetValue(InputType::KeyboardMouse);
    Init();
    Tap(Key::Tab);
    ASSERT_TRUE(settings->IsOpen());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    settings->Resume();
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(playerTuner->proxyPlayerInputHandler()->isLockInput());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    // Resume closes and never toggles, so a second call must leave the panel shut.
    settings->Resume();  // already closed: nothing opens
    EXPECT_FALSE(settings->IsOpen());
}

TEST_F(SettingsTest, LeavingTheLevelFromThePausedPanelLetsTimeRunForTheFade) {
    Init();
    mobileOpen->OpenSettings();
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // Time has to run again although nobody closed the panel, while the input lock stays.
    SettingsHelper::LeavingLevel.Invoke();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(playerTuner->proxyPlayerInputHandler()->isLockInput());  // no walking off during the fade
}

TEST_F(SettingsTest, APanelDestroyedWhilePausedLeavesTimeRunning) {
    Init();
    mobileOpen->OpenSettings();
    // The time scale is global and outlives the panel, so without a reset on destruction the game
    // would stay frozen at 0.
    Object::DestroyImmediate(settings->gameObject());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SettingsTest, ADeadPlayersTabOpensNothingAndLeavesTheDeathScreensCursor) {
    inputType.SetValue(InputType::KeyboardMouse);
    Init();
    Tap(Key::Tab);
    ASSERT_TRUE(settings->IsOpen());
    // Dying with the panel open (a real-time hazard) closes it and lets time run.
    Vesk::PlayerStats::PlayerHealth::PlayerDeath.Invoke();
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // The death screen frees the cursor for its buttons; Tab changes nothing.
    Cursor::SetLockState(CursorLockMode::None);
    Cursor::SetVisible(true);
    // Both opening keys are tried after death. Besides the panel staying shut, the cursor must
    // remain free and visible: a refused open or close that locked it again would make the death
    // screen's buttons unreachable.
    for (Key key : {Key::Tab, Key::Escape}) {
        Tap(key);
        EXPECT_FALSE(settings->IsOpen());
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
        EXPECT_TRUE(Cursor::visible());
    }
}

TEST_F(SettingsTest, ADeadPlayersOnScreenButtonOpensNothing) {
    Init();
    Vesk::PlayerStats::PlayerHealth::PlayerDeath.Invoke();
    // The on-screen button calls the handler directly and reads no key, so the refusal after death
    // has to cover this path as well.
    mobileOpen->OpenSettings();
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SettingsTest, TheHintAndTheHelpNameTheControlsOfTheInputTypeInUse) {
    GameObject* helpObject = GameObject::Create("ControlsHelp");
    settings->controlsHelpText = helpObject->AddComponent<Text>();
    settings->keyboardMouseHelp = "keys";
    settings->gamepadHelp = "buttons";
    Init();
    struct Case {
        InputType type;
        std::string hint;
        bool helpShown;
        std::string help;
    };
    // Runs through the types in one go and returns to Mobile at the end, so the help must also
    // disappear again after it has been shown. The first case repeats the starting type and so
    // checks what Init itself set up.
    for (const Case& c : {Case{InputType::Mobile, settings->mobileHint, false, ""},
                          Case{InputType::KeyboardMouse, settings->keyboardMouseHint, true, "keys"},
                          Case{InputType::Gamepad, settings->gamepadHint, true, "buttons"},
                          Case{InputType::Mobile, settings->mobileHint, false, ""}}) {
        inputType.SetValue(c.type);
        EXPECT_EQ(helper->text->text, c.hint);
        EXPECT_EQ(helpObject->activeSelf(), c.helpShown);
        if (c.helpShown) {
            EXPECT_EQ(settings->controlsHelpText->text, c.help);
        }
    }
    // The loop compares the hint with the panel's own fields and would pass with empty texts, so
    // the control names are checked here separately.
    EXPECT_NE(settings->mobileHint.find("II"), std::string::npos);
    EXPECT_NE(settings->keyboardMouseHint.find("Tab"), std::string::npos);
    EXPECT_NE(settings->gamepadHint.find("Start"), std::string::npos);
}

TEST_F(SettingsTest, OpeningByAnyControlHidesTheHintForGood) {
    Init();
    Step();
    // The hint must be visible first, or its absence after opening would prove nothing.
    ASSERT_TRUE(helper->text->gameObject()->activeSelf());
    mobileOpen->OpenSettings();
    EXPECT_FALSE(helper->text->gameObject()->activeSelf());
    // The stored flag is what carries the hint's dismissal beyond this panel.
    EXPECT_EQ(PlayerPrefs::GetInt("isSettingsOpened"), 1);
}

}  // namespace
