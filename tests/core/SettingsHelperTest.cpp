/*
 * Drives the settings helper in a small level scene: the hint that goes once the settings were
 * opened, the restart, menu and quit actions, and the event raised on leaving. The fixture
 * registers a menu and a level, loads the level and keeps a raw pointer to its helper. Loading a
 * scene destroys that helper, so a test has to look it up again before using it further. Keys are
 * queued and take effect in a step, while a change of scene needs the transition to run out.
 */
#include <string>

#include "EngineTest.h"
#include "core/SaveManager.h"
#include "core/SettingsHelper.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

// A level with the settings hint, and the menu.
class SettingsHelperTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        RegisterScenes();
        OpenLevel();
    }
    // Kept apart from SetUp() because a test that restarts the engine has to register the scenes
    // again.
    static void RegisterScenes() {
        SceneManager::RegisterScene(0, "Menu", [] {});
        SceneManager::RegisterScene(1, "Level", [] {
            GameObject* hint = GameObject::Create("SettingsHint");
            hint->AddComponent<Text>()->text = "Press Tab for the settings";
            auto* helper = GameObject::Create("Settings")->AddComponent<SettingsHelper>();
            // The references are filled in by hand before OpenLevel() steps the first frame.
            helper->text = hint->GetComponent<Text>();
            helper->quitButton = GameObject::Create("QuitButton");
        });
    }
    void OpenLevel() {
        ASSERT_TRUE(SceneManager::LoadSceneNow(1));
        Step();
        helper = Object::FindObjectOfType<SettingsHelper>();
        ASSERT_NE(helper, nullptr);
    }
    bool HintShown() const { return helper->text->gameObject()->activeSelf(); }
    // Press and release get a frame each, so the key is seen going down and a later press counts
    // as a new one.
    void Press(Key key) {
        Keyboard::current()->QueueKey(key, true);
        Step();
        Keyboard::current()->QueueKey(key, false);
        Step();
    }
    static int ActiveScene() { return SceneManager::GetActiveScene().buildIndex; }
    // Long enough for the fade and the scene load that follows it.
    void RunTransition() { StepSeconds(1.5f); }

    SettingsHelper* helper = nullptr;
};

enum class OpenedBy { TabKey, SettingsButton };

class SettingsHintTest : public SettingsHelperTest, public ::testing::WithParamInterface<OpenedBy> {};

// The hint is checked at once, in a reloaded level and after a restart of the engine, where only
// the stored flag can still hide it.
TEST_P(SettingsHintTest, HintGoesForGoodOnceTheSettingsWereOpened) {
    EXPECT_TRUE(HintShown());
    if (GetParam() == OpenedBy::TabKey) Press(Key::Tab);
    else helper->OnSetting();
    EXPECT_FALSE(HintShown());
    EXPECT_TRUE(SaveManager::isSettingsOpened());
    OpenLevel();
    EXPECT_FALSE(HintShown());
    // A new run of the game.
    RestartEngine();
    RegisterScenes();
    OpenLevel();
    EXPECT_FALSE(HintShown());
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsHintTest, ::testing::Values(OpenedBy::TabKey, OpenedBy::SettingsButton));

TEST_F(SettingsHelperTest, OtherKeysLeaveTheHint) {
    Press(Key::Escape);
    Press(Key::Space);
    EXPECT_TRUE(HintShown());
    EXPECT_FALSE(SaveManager::isSettingsOpened());
}

TEST_F(SettingsHelperTest, RKeyAndRestartButtonReloadTheLevelKeepingTheStoredLevel) {
    SaveManager::SetCurrentLevelNumber(7);
    for (bool byKey : {true, false}) {
        // A Ref turns false when its object is destroyed, which a raw pointer could not show.
        Ref<SettingsHelper> before(helper);
        if (byKey) Press(Key::R);
        else helper->RestartLevel();
        RunTransition();
        EXPECT_FALSE(before) << byKey;  // a fresh copy of the level
        EXPECT_EQ(ActiveScene(), 1);
        EXPECT_EQ(SaveManager::currentLevelNumber(), 7);
        // The old pointer went with the old scene, and the second round needs the helper of the
        // new one.
        helper = Object::FindObjectOfType<SettingsHelper>();
        ASSERT_NE(helper, nullptr);
    }
}

TEST_F(SettingsHelperTest, MenuButtonLoadsTheMenu) {
    SaveManager::SetCurrentLevelNumber(7);
    helper->Menu();
    RunTransition();
    EXPECT_EQ(ActiveScene(), 0);
    EXPECT_EQ(SaveManager::currentLevelNumber(), 7);
}

TEST_F(SettingsHelperTest, RestartAndMenuTellThePausedPanelBeforeTheFade) {
    int told = 0;
    auto token = SettingsHelper::LeavingLevel += [&] { ++told; };
    helper->RestartLevel();
    // No step lies between the call and this check, so the event has to be raised inside the call
    // itself.
    EXPECT_EQ(told, 1);
    RunTransition();
    helper = Object::FindObjectOfType<SettingsHelper>();
    helper->Menu();
    EXPECT_EQ(told, 2);
    // The event is static and the handler refers to a local variable, so it must be removed before
    // the test returns.
    SettingsHelper::LeavingLevel -= token;
}

TEST_F(SettingsHelperTest, QuitShowsOnDesktopsOnlyAndEndsTheGame) {
    for (bool mobile : {false, true}) {
        Application::SetIsMobilePlatform(mobile);
        // The level is opened again after each switch, so the button is checked on a helper that
        // started on that platform.
        OpenLevel();
        EXPECT_EQ(helper->quitButton->activeSelf(), !mobile) << mobile;
    }
    // The loop ends on mobile, so the desktop setting is put back before quitting.
    Application::SetIsMobilePlatform(false);
    EXPECT_FALSE(Application::quitRequested());
    helper->Quit();
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(SettingsHelperTest, TheHintTakesTheWordingItIsGiven) {
    helper->SetHintText("Tap II to pause");
    EXPECT_EQ(helper->text->text, "Tap II to pause");
}

}  // namespace
