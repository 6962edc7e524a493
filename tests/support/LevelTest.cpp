#include "LevelTest.h"

#include "core/SaveManager.h"
#include "dialog/DialogSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Touchscreen.h"
#include "platform/store/PlayerPrefs.h"
#include "player/stats/PlayerHealth.h"

namespace test {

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
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(LevelNumber(), &error)) << error;
    AfterLoad();
    // The bot takes up its device only now: a gamepad is connected once the level runs.
    if (device != Device::KeyboardMouse) bot.Use(device);
}

void LevelTest::Frame() {
    Step();
    DialogSystem* dialogs = DialogSystem::Instance();
    DialogSequence* now = dialogs && dialogs->isPlaying() ? dialogs->currentSequence() : nullptr;
    if (now && now != _lastDialog && Hears()) heard.push_back(engine::EnumName(now->dialogType));
    _lastDialog = now;
}

Vesk::PlayerStats::PlayerHealth* LevelTest::Health() {
    return engine::Object::FindObjectOfType<Vesk::PlayerStats::PlayerHealth>();
}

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

std::string SeedName(const ::testing::TestParamInfo<int>& info) { return "Seed" + std::to_string(info.param); }

std::string DeviceSeedName(const ::testing::TestParamInfo<DeviceSeed>& info) {
    const char* device = info.param.device == LevelBot::Device::Gamepad ? "Gamepad"
                         : info.param.device == LevelBot::Device::Touch ? "Touch"
                                                                        : "KeyboardMouse";
    return device + std::string("Seed") + std::to_string(info.param.seed);
}

}  // namespace test
