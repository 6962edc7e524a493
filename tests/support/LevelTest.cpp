/*
 * Brings up a level for a seeded test, records the dialogs heard while it runs and offers checks
 * for the ways a level ends. SetUp prepares the platform and the saved values before the scene
 * loads, and hands the bot its device afterwards. The finish and death screen helpers drive the
 * bot, then compare the active scene with the saved level number.
 */
#include "LevelTest.h"

#include "core/SaveManager.h"
#include "dialog/DialogSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Touchscreen.h"
#include "platform/store/PlayerPrefs.h"
#include "player/stats/DeathScreen.h"
#include "player/stats/PlayerHealth.h"

namespace test {

// Only the seed differs from the base options: the case named Seed3 runs with seed 3.
engine::EngineOptions LevelTest::Options() {
    engine::EngineOptions o = EngineTest::Options();
    o.seed = GetParam();
    return o;
}

void LevelTest::SetUp() {
    EngineTest::SetUp();
    BeforeLoad();
    const Device device = PlayedWith();
    if (device == Device::Touch) BecomePhone();
    engine::PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", SavedInputType(device));
    SaveManager::SetCurrentLevelNumber(LevelNumber());
    std::string error;
    // A failed load ends SetUp here, so AfterLoad and the bot's device are skipped.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(LevelNumber(), &error)) << error;
    AfterLoad();
    // The bot takes up its device only now: a gamepad is connected once the level runs.
    if (device != Device::KeyboardMouse) bot.Use(device);
}

void LevelTest::Frame() {
    Step();
    DialogSystem* dialogs = DialogSystem::Instance();
    DialogSequence* now = dialogs && dialogs->isPlaying() ? dialogs->currentSequence() : nullptr;
    // A sequence is noted once, in the frame it is first seen. One that began while Hears() was
    // false is not added later, as `_lastDialog` is updated regardless.
    if (now && now != _lastDialog && Hears()) heard.push_back(engine::EnumName(now->dialogType));
    _lastDialog = now;
}

// Searched for on each call, since loading a scene replaces its objects.
Vesk::PlayerStats::PlayerHealth* LevelTest::Health() {
    return engine::Object::FindObjectOfType<Vesk::PlayerStats::PlayerHealth>();
}

// A missing health component counts as dead.
bool LevelTest::Dead() {
    Vesk::PlayerStats::PlayerHealth* health = Health();
    return !health || health->health <= 0.0f;
}

int SavedInputType(LevelBot::Device device) {
    switch (device) {
        case LevelBot::Device::Touch: return 0;
        case LevelBot::Device::KeyboardMouse: return 1;
        case LevelBot::Device::Gamepad: return 2;
    }
    return 1;
}

void BecomePhone() {
    if (!engine::Touchscreen::current()) engine::InputSystem::AddDevice<engine::Touchscreen>();
    engine::Application::SetIsMobilePlatform(true);
}

// GoogleTest allows only letters, digits and underscores in these names, so seeds must not be
// negative.
std::string SeedName(const ::testing::TestParamInfo<int>& info) { return "Seed" + std::to_string(info.param); }

std::string DeviceSeedName(const ::testing::TestParamInfo<DeviceSeed>& info) {
    const char* device = info.param.device == LevelBot::Device::Gamepad ? "Gamepad"
                         : info.param.device == LevelBot::Device::Touch ? "Touch"
                                                                        : "KeyboardMouse";
    // The std::string in the middle is needed: two plain character pointers cannot be added.
    return device + std::string("Seed") + std::to_string(info.param.seed);
}

void LevelTest::WalkOntoTheFinish() {
    const int level = LevelNumber();
    engine::GameObject* finish = engine::GameObject::Find("Finish");
    ASSERT_NE(finish, nullptr);
    // Stops once the scene changes; the check captures the number, not `finish`, which may be gone
    // by then.
    bot.WalkTo(finish->transform()->position(), 0.2f, 10.0f,
               [level] { return engine::SceneManager::GetActiveScene().buildIndex != level; });
    StepSeconds(1.5f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, level + 1);
    EXPECT_EQ(SaveManager::currentLevelNumber(), level + 1);
}

void LevelTest::RestartFromTheDeathScreen() {
    auto* death = engine::Object::FindObjectOfType<Vesk::PlayerStats::DeathScreen>();
    ASSERT_NE(death, nullptr);
    // The buttons may appear some time after death, so wait for them before clicking.
    ASSERT_TRUE(bot.WaitUntil([&] { return death->buttonsParent && death->buttonsParent->activeInHierarchy(); }, 5.0f));
    ASSERT_TRUE(bot.ClickUi("RestartButton"));
    StepSeconds(1.5f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, LevelNumber());
    EXPECT_EQ(SaveManager::currentLevelNumber(), LevelNumber());
    ASSERT_NE(Health(), nullptr);
    EXPECT_EQ(Health()->health, 100.0f);
}

}  // namespace test
