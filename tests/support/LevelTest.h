#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "LevelBot.h"

namespace Vesk::PlayerStats {
class PlayerHealth;
}
class DialogSequence;

namespace test {

// A whole level, loaded from its shipped scene as the game loads it and played by a bot. The
// test parameter is the engine's seed; the device is keyboard and mouse unless a variant says
// otherwise (WithDevice, LEVEL_TEST_WITH_DEVICE).
class LevelTest : public EngineTest, public ::testing::WithParamInterface<int> {
protected:
    using Device = LevelBot::Device;

    // The scene (and the stored level number) the test plays.
    virtual int LevelNumber() const = 0;
    // The device the player plays with; the stored input type and the platform follow it.
    virtual Device PlayedWith() const { return Device::KeyboardMouse; }
    // Runs once the engine is up, before the platform is set up and the level loads.
    virtual void BeforeLoad() {}
    // Runs once the level is loaded, before the test starts: half a second of play by default.
    virtual void AfterLoad() { StepSeconds(0.5f); }
    // Whether a dialog starting now goes into `heard`.
    virtual bool Hears() const { return true; }

    engine::EngineOptions Options() override;
    void SetUp() override;

    // One frame, noting each dialog that starts in `heard`.
    virtual void Frame();

    // The player's health, or null while there is no player.
    static Vesk::PlayerStats::PlayerHealth* Health();
    // Whether the player is dead (or gone).
    static bool Dead();

    // Walks into the level's Finish: the next level loads and is the stored one.
    void WalkOntoTheFinish();
    // The death screen's Restart, as a player clicks it once its buttons show: the same level
    // loads again, stored as it was, with the player at full health.
    void RestartFromTheDeathScreen();

    LevelBot bot{[this] { Frame(); }};
    // The dialog types that started, in order.
    std::vector<std::string> heard;

private:
    DialogSequence* _lastDialog = nullptr;
};

// The same level fixture played with another device: `class Level8TouchTest : public
// test::WithDevice<Level8Test, test::LevelBot::Device::Touch> {...};`.
template <class Fixture, LevelBot::Device kDevice>
class WithDevice : public Fixture {
protected:
    LevelBot::Device PlayedWith() const override { return kDevice; }
};

// A test of the fixture `Level##Test` played with the device `Kind` (Gamepad or Touch), in the
// suite `Level##Kind##Test`, run with each of the seeds that follow the test's name:
// `LEVEL_TEST_WITH_DEVICE(Level7, Gamepad, APlayerWithAGamepadSolvesTheLevel, 19) { PlayThrough(); }`.
#define LEVEL_TEST_WITH_DEVICE(Level, Kind, Name, ...)                                                    \
    using Level##Kind##Test = ::test::WithDevice<Level##Test, ::test::LevelBot::Device::Kind>;            \
    INSTANTIATE_TEST_SUITE_P(Seeds, Level##Kind##Test, ::testing::Values(__VA_ARGS__), ::test::SeedName); \
    TEST_P(Level##Kind##Test, Name)

// The input type the store holds for a device: 0 touch, 1 keyboard and mouse, 2 gamepad.
int SavedInputType(LevelBot::Device device);

// Sets up the platform as a phone: it starts with its touchscreen.
void BecomePhone();

// "Seed11" for the seed 11: the name of a test run with that seed.
std::string SeedName(const ::testing::TestParamInfo<int>& info);

// A run with a device and a seed, named "GamepadSeed2" or "TouchSeed5" by DeviceSeedName.
struct DeviceSeed {
    LevelBot::Device device;
    int seed;
};
std::string DeviceSeedName(const ::testing::TestParamInfo<DeviceSeed>& info);

}  // namespace test
