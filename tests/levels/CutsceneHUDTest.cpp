// The first-person HUD through real levels' cutscenes: the Jacks' station's epic camera (a
// script's camera over the player's) and the last station's hello lines on the dance floor (a
// dialog's camera), seen in the labels the runner's dump lists.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "LevelBot.h"
#include "characters/AnimatedJack.h"
#include "core/SaveManager.h"
#include "dialog/DialogSystem.h"
#include "levels/C2_Level1.h"
#include "levels/C3_Level5.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Touchscreen.h"
#include "platform/runner/UiPointer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"

using namespace engine;

namespace {

bool Listed(const char* name) { return UiPointer::Labels().contains(name); }
float AlphaOf(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go ? CanvasGroup::AlphaAt(go->transform()) : -1.0f;
}
// The crosshair, both bars and the pause hint, all at full strength.
bool HUDShown() {
    return Listed("SettingsHint") && AlphaOf("Crosshair") == 1.0f && AlphaOf("HealthFill") == 1.0f &&
           AlphaOf("StaminaFill") == 1.0f;
}
bool HUDHidden() {
    return !Listed("SettingsHint") && AlphaOf("Crosshair") == 0.0f && AlphaOf("HealthFill") == 0.0f &&
           AlphaOf("StaminaFill") == 0.0f;
}

class CutsceneHUDTest : public test::EngineTest {
protected:
    void Load(int scene, int inputType) {
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", inputType);
        SaveManager::SetCurrentLevelNumber(scene);
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(scene, &error)) << error;
        StepSeconds(0.5f);
    }
    test::LevelBot bot{[this] { Step(); }};
};

TEST_F(CutsceneHUDTest, TheJacksEpicSceneHidesTheHUDForItsWholeLengthAndGivesItBack) {
    Load(6, 1);  // keyboard and mouse
    auto* level = Object::FindObjectOfType<C2_Level1>();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(HUDShown());
    for (AnimatedJack* jack : Object::FindObjectsOfType<AnimatedJack>()) level->AddJack(jack);
    Step();
    ASSERT_TRUE(level->epicScenePlaying());
    bool alwaysHidden = true;
    while (level->epicScenePlaying() && Time::time() < 60.0f) {
        alwaysHidden = alwaysHidden && HUDHidden();
        Step();
    }
    EXPECT_TRUE(alwaysHidden);
    EXPECT_FALSE(level->epicCamera->activeSelf());
    StepSeconds(0.5f);
    EXPECT_TRUE(HUDShown());
}

// A touch player walks onto the floor with the finger held through the camera's cut and lifts it
// while the lines play: the controls vanish with the rest of the HUD, the way to pause stays,
// and nobody walks on by himself.
TEST_F(CutsceneHUDTest, TheDanceFloorsHelloLinesHideTheTouchHUDButNotTheSubtitleOrThePauseButton) {
    Application::SetIsMobilePlatform(true);
    InputSystem::AddDevice<Touchscreen>();
    Load(15, 0);
    bot.Use(test::LevelBot::Device::Touch);
    ASSERT_TRUE(HUDShown());
    ASSERT_TRUE(Listed("JumpButtonLabel"));
    bot.Walk(true);
    ASSERT_TRUE(bot.WaitUntil([] { return DialogSystem::Instance()->isPlaying(); }, 15.0f));
    StepSeconds(0.5f);
    ASSERT_EQ(Object::FindObjectOfType<C3_Level5>()->stage(), C3_Level5::Stage::Hello);
    EXPECT_TRUE(HUDHidden());
    for (const char* control : {"JumpButtonLabel", "SitButtonLabel", "RunFieldLabel", "LeanLeftLabel"})
        EXPECT_FALSE(Listed(control)) << control;
    EXPECT_TRUE(Listed("Subtitle"));
    EXPECT_NE(UiPointer::Labels()["Subtitle"].get<std::string>(), "");
    EXPECT_TRUE(Listed("OpenSettingsButtonLabel"));
    bot.Walk(false);
    const Vector3 feet = bot.Feet();
    StepSeconds(1.0f);
    EXPECT_LT(Vector3::Distance(bot.Feet(), feet), 0.05f);
}

}  // namespace
