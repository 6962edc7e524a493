/*
 * Checks the accessors for saved progress against the PlayerPrefs entries behind them. A table
 * pairs each boolean's key and default with its getter and setter, and three tests loop over it,
 * so a row added there is covered by all three. The level number is a plain integer with a test of
 * its own, and a restart of the engine shows that values come from the store and not from memory.
 */
#include <string>
#include <vector>

#include "EngineTest.h"
#include "core/SaveManager.h"
#include "platform/store/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

struct BoolProperty {
    const char* key;
    bool defaultValue;
    bool (*get)();
    void (*set)(bool);
};

// The keys are spelled out here, so a key renamed in the accessors fails the tests; values saved
// under the old key would no longer be found.
const std::vector<BoolProperty>& BoolProperties() {
    static const std::vector<BoolProperty> table = {
        {"isChapter1Done", false, &SaveManager::isChapter1Done, &SaveManager::SetIsChapter1Done},
        {"isChapter2Done", false, &SaveManager::isChapter2Done, &SaveManager::SetIsChapter2Done},
        {"isChapter3Done", false, &SaveManager::isChapter3Done, &SaveManager::SetIsChapter3Done},
        {"MusicOn", true, &SaveManager::musicOn, &SaveManager::SetMusicOn},
        {"SoundsOn", true, &SaveManager::soundsOn, &SaveManager::SetSoundsOn},
        {"GameRated", false, &SaveManager::gameRated, &SaveManager::SetGameRated},
        {"isNewGame", true, &SaveManager::isNewGame, &SaveManager::SetIsNewGame},
        {"sensitiveDataSet", false, &SaveManager::sensitiveDataSet, &SaveManager::SetSensitiveDataSet},
        {"endDialogPlayed", false, &SaveManager::endDialogPlayed, &SaveManager::SetEndDialogPlayed},
        {"debugMode", false, &SaveManager::debugMode, &SaveManager::SetDebugMode},
        {"isSettingsOpened", false, &SaveManager::isSettingsOpened, &SaveManager::SetIsSettingsOpened},
    };
    return table;
}

class SaveManagerTest : public test::EngineTest {};

TEST_F(SaveManagerTest, FreshInstallReadsEveryDefault) {
    EXPECT_EQ(SaveManager::currentLevelNumber(), 0);
    for (const BoolProperty& p : BoolProperties()) EXPECT_EQ(p.get(), p.defaultValue) << p.key;
}

TEST_F(SaveManagerTest, BooleansAreStoredAsOneAndZeroUnderTheirKeys) {
    for (const BoolProperty& p : BoolProperties()) {
        p.set(true);
        // The fallback of -1 is neither 0 nor 1, so a key that was never written cannot pass for a
        // stored value.
        EXPECT_EQ(PlayerPrefs::GetInt(p.key, -1), 1) << p.key;
        EXPECT_TRUE(p.get()) << p.key;
        p.set(false);
        EXPECT_EQ(PlayerPrefs::GetInt(p.key, -1), 0) << p.key;
        EXPECT_FALSE(p.get()) << p.key;
    }
}

// A stored value that is not the integer 1 reads false even where the default is true: MusicOn
// stored as 2 gives false.
TEST_F(SaveManagerTest, OnlyTheIntegerOneReadsTrue) {
    for (const BoolProperty& p : BoolProperties()) {
        PlayerPrefs::SetInt(p.key, 2);
        EXPECT_FALSE(p.get()) << p.key << " stored as 2";
        PlayerPrefs::SetInt(p.key, -1);
        EXPECT_FALSE(p.get()) << p.key << " stored as -1";
        // An entry of another type does not bring the default back either.
        PlayerPrefs::SetString(p.key, "1");
        EXPECT_FALSE(p.get()) << p.key << " stored as a string";
        PlayerPrefs::SetFloat(p.key, 1.0f);
        EXPECT_FALSE(p.get()) << p.key << " stored as a float";
    }
}

// Writes through one side and reads through the other, in both directions.
TEST_F(SaveManagerTest, CurrentLevelIsAPlainIntegerUnderCurrentLevel) {
    SaveManager::SetCurrentLevelNumber(14);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 14);
    PlayerPrefs::SetInt("currentLevel", 7);
    EXPECT_EQ(SaveManager::currentLevelNumber(), 7);
    PlayerPrefs::DeleteKey("currentLevel");
    EXPECT_EQ(SaveManager::currentLevelNumber(), 0);
}

// All three values differ from their defaults of 0, false and true, so a lost entry would show.
TEST_F(SaveManagerTest, ValuesOutliveTheRun) {
    SaveManager::SetCurrentLevelNumber(8);
    SaveManager::SetIsChapter1Done(true);
    SaveManager::SetMusicOn(false);
    RestartEngine();
    EXPECT_EQ(SaveManager::currentLevelNumber(), 8);
    EXPECT_TRUE(SaveManager::isChapter1Done());
    EXPECT_FALSE(SaveManager::musicOn());
}

}  // namespace
