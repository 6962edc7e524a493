// The shipped game played end to end through the headless runner, as a player would: the menu
// on a fresh store, chapter 1, walking into the finish, the settings panel, death and restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HeadlessGameTest.h"
#include "platform/core/Debug.h"
#include "platform/store/PlayerPrefs.h"

using Json = nlohmann::json;

namespace {

// Where the settings panel's input-type section keeps the chosen type.
constexpr const char* kInputTypeKey = "currentInputTypeInputTypeSetup";
constexpr int kKeyboardMouse = 1;
constexpr int kGamepad = 2;

class LevelFlowTest : public apptest::HeadlessGameTest {};

TEST_F(LevelFlowTest, FreshStoreMenuOffersChapterOneAndLocksTheOthers) {
    Json d = Play(Json::array(), 0.5);
    EXPECT_EQ(d["scene"], 0);
    EXPECT_EQ(d["ui"]["Chapter1Label"], "CHAPTER 1 : NEW GAME");
    EXPECT_EQ(d["ui"]["Chapter2Label"], "CHAPTER 2 : LOCKED");
    EXPECT_EQ(d["ui"]["Chapter3Label"], "CHAPTER 3 : LOCKED");
    EXPECT_EQ(d["player"], Json::object());
    EXPECT_TRUE(NoErrors(d)) << d["log"].dump();
}

TEST_F(LevelFlowTest, QuitInTheDesktopMenuEndsTheGameAndRateIsNotOffered) {
    Json menu = Play(Json::array(), 0.5);
    EXPECT_EQ(menu["ui"]["QuitLabel"], "QUIT");
    EXPECT_FALSE(menu["ui"].contains("RateLabel"));  // the build has no store page
    Json quit = Play(Json::array({Click(0.5, "QuitButton")}), 5.0);
    EXPECT_EQ(quit["scene"], 0);
    EXPECT_LT(quit["time"].get<double>(), 1.0);
    EXPECT_TRUE(NoErrors(quit)) << quit["log"].dump();
}

TEST_F(LevelFlowTest, ClickingChapterOneLoadsSceneOneAndStoresOne) {
    Json d = Play(Json::array({Click(0.5, "Chapter1Button")}), 2.5);
    EXPECT_EQ(d["scene"], 1);
    EXPECT_EQ(d["store"]["currentLevel"], 1);
    // The level's player came in with it, standing on the floor at the spawn.
    ASSERT_TRUE(d["player"].contains("position")) << d["player"].dump();
    EXPECT_NEAR(d["player"]["position"][1].get<double>(), 0.0, 0.05);
    EXPECT_NEAR(d["player"]["position"][2].get<double>(), 0.0, 0.05);
    EXPECT_EQ(d["player"]["health"], 100.0);
    EXPECT_EQ(d["player"]["state"], "VeskMovement");
    EXPECT_TRUE(NoErrors(d)) << d["log"].dump();
}

TEST_F(LevelFlowTest, HoldingForwardEndsAtAShutDoorAndContinueCarriesOnFromTheStoredLevel) {
    // Chapter 1 from the menu: its first level is a puzzle, and holding forward ends at its shut
    // door, the stored level unchanged.
    Json shut = Play(Json::array({Click(0.5, "Chapter1Button"), Key(2.0, "w", true)}), 12.0, Store());
    EXPECT_EQ(shut["scene"], 1);
    EXPECT_EQ(shut["store"]["currentLevel"], 1);
    EXPECT_TRUE(NoErrors(shut)) << shut["log"].dump();

    // Each level's own test plays it to the next one; the menu continues a chapter at the
    // stored level.
    struct Case {
        int level;
        const char* button;
        const char* label;
        const char* labelText;
    };
    for (const Case& c : {Case{7, "Chapter2Button", "Chapter2Label", "CHAPTER 2 : CONTINUE"},
                          Case{12, "Chapter3Button", "Chapter3Label", "CHAPTER 3 : CONTINUE"}}) {
        SCOPED_TRACE(c.level);
        PrepareStore({{"currentLevel", c.level}, {"isChapter1Done", 1}, {"isChapter2Done", 1}});
        Json menu = Play(Json::array(), 0.5, Store());
        EXPECT_EQ(menu["ui"][c.label], c.labelText);
        Json carried = Play(Json::array({Click(0.5, c.button)}), 2.5, Store());
        EXPECT_EQ(carried["scene"], c.level);
        EXPECT_EQ(carried["store"]["currentLevel"], c.level);
        EXPECT_TRUE(NoErrors(carried)) << carried["log"].dump();
    }
}

TEST_F(LevelFlowTest, TabLocksThePlayersInputAndOpensTheSettingsPanelOnKeyboardAndMouse) {
    Json before = Play(Json::array({Click(0.5, "Chapter1Button")}), 2.5);
    EXPECT_FALSE(before["ui"].contains("SettingsTitle"));
    EXPECT_EQ(before["ui"]["SettingsHint"], "Press Tab to pause and open the settings");

    // Tab, then W held: the panel is open and the player stays at the spawn.
    Json open = Play(Json::array({Click(0.5, "Chapter1Button"), Key(2.0, "tab", true), Key(2.1, "tab", false), Key(2.5, "w", true)}),
                     5.0);
    EXPECT_EQ(open["scene"], 1);
    EXPECT_EQ(open["ui"]["SettingsTitle"], "Paused");
    EXPECT_EQ(open["ui"]["InputTypeCaption"], "Keyboard and mouse");
    EXPECT_EQ(open["player"]["inputType"], "KeyboardMouse");
    EXPECT_NEAR(open["player"]["position"][2].get<double>(), 0.0, 0.05);
    EXPECT_EQ(open["player"]["moveCondition"], "Idle");
    // Opening the settings once hides the hint for good.
    EXPECT_FALSE(open["ui"].contains("SettingsHint"));
    EXPECT_EQ(open["store"]["isSettingsOpened"], 1);

    // Tab again closes it and the held key walks on.
    Json closed = Play(Json::array({Click(0.5, "Chapter1Button"), Key(2.0, "tab", true), Key(2.1, "tab", false),
                        Key(2.5, "w", true), Key(3.5, "tab", true), Key(3.6, "tab", false)}),
                       5.0);
    EXPECT_FALSE(closed["ui"].contains("SettingsTitle"));
    EXPECT_GT(closed["player"]["position"][2].get<double>(), 1.0);
}

TEST_F(LevelFlowTest, DeathOnTheLiveRailAndRestartKeepTheStoredLevel) {
    // Chapter 1, then sideways off the platform onto the track.
    Json fall = Json::array({Click(0.5, "Chapter1Button"), Key(2.0, "d", true), Key(4.0, "d", false)});
    Json dead = Play(fall, 7.0, Store());
    EXPECT_EQ(dead["player"]["health"], 0.0);
    EXPECT_EQ(dead["ui"]["RestartLabel"], "RESTART");
    EXPECT_EQ(dead["store"]["currentLevel"], 1);

    Json again = fall;
    again.push_back(Click(7.0, "RestartButton"));
    Json restarted = Play(again, 9.5, Store());
    EXPECT_EQ(restarted["scene"], 1);
    EXPECT_EQ(restarted["store"]["currentLevel"], 1);
    // A fresh level: full health, back at the spawn, no death screen.
    EXPECT_EQ(restarted["player"]["health"], 100.0);
    EXPECT_NEAR(restarted["player"]["position"][0].get<double>(), 0.0, 0.05);
    EXPECT_NEAR(restarted["player"]["position"][1].get<double>(), 0.0, 0.05);
    EXPECT_FALSE(restarted["ui"].contains("RestartLabel"));
    EXPECT_TRUE(NoErrors(restarted)) << restarted["log"].dump();
}

TEST_F(LevelFlowTest, TheDumpListsTheDeathScreenOnlyOnceThePlayerHasDied) {
    // Every level carries the death screen, faded out until the player dies.
    for (int scene : {1, 6, 11}) {
        Json alive = Play(Json::array(), 1.0, {"--scene", std::to_string(scene)});
        EXPECT_EQ(alive["player"]["health"], 100.0);
        EXPECT_EQ(alive["ui"].dump().find("YOU DIED"), std::string::npos) << scene << ": " << alive["ui"].dump();
    }
    Json dead = Play(Json::array({Key(0.5, "d", true), Key(2.5, "d", false)}), 5.5, {"--scene", "1"});
    ASSERT_EQ(dead["player"]["health"], 0.0);
    EXPECT_NE(dead["ui"].dump().find("YOU DIED"), std::string::npos) << dead["ui"].dump();
}

TEST_F(LevelFlowTest, TheWholeGameWalksChapterByChapterFromTheMenuBackToTheMenu) {
    // Chapter 1 walks into the first level whose exit opens only with its puzzle (each such
    // level's own test plays it).
    Json gated = Play(Json::array({Click(0.5, "Chapter1Button"), Key(2.0, "w", true)}), 4 * 6.0, Store());
    EXPECT_GE(gated["scene"].get<int>(), 1);
    EXPECT_LE(gated["scene"].get<int>(), 4);
    EXPECT_EQ(gated["store"]["currentLevel"], gated["scene"]);
    EXPECT_TRUE(NoErrors(gated)) << gated["log"].dump();
    // As leaving Gerald's rooms leaves it: on to the boss level. Walking in meets the Inspector;
    // the debug key beats him (the level's own test fights him), he speaks and flies off, and
    // Enter leaves the end screen for the menu, with the chapter stored as done.
    PrepareStore({{"currentLevel", 5}, {"debugMode", 1}});
    Json one = Play(Json::array({Click(0.5, "Chapter1Button"), Key(2.0, "w", true), Key(4.5, "w", false), Key(5.0, "k", true),
                                 Key(5.1, "k", false), Key(56.0, "enter", true), Key(56.1, "enter", false),
                                 Key(60.0, "enter", true), Key(60.1, "enter", false)}),
                    64.0, Store());
    EXPECT_EQ(one["scene"], 0);
    EXPECT_EQ(one["store"]["currentLevel"], 0);
    EXPECT_EQ(one["store"]["isChapter1Done"], 1);
    EXPECT_EQ(one["ui"]["Chapter1Label"], "CHAPTER 1 : NEW GAME");
    EXPECT_EQ(one["ui"]["Chapter2Label"], "CHAPTER 2 : NEW GAME");
    EXPECT_TRUE(NoErrors(one)) << one["log"].dump();

    // As beating the chapter 1 boss leaves it: chapter 2 from its start walks into its first
    // level whose exit opens only with its puzzle (or its boss), the stored level with it.
    PrepareStore({{"isChapter1Done", 1}, {"currentLevel", 0}});
    Json two = Play(Json::array({Click(0.5, "Chapter2Button"), Key(2.0, "w", true)}), 5 * 6.0, Store());
    EXPECT_GE(two["scene"].get<int>(), 6);
    EXPECT_LE(two["scene"].get<int>(), 10);
    EXPECT_EQ(two["store"]["currentLevel"], two["scene"]);
    EXPECT_TRUE(NoErrors(two)) << two["log"].dump();
    // As the depot's door leaves it: on to the chapter's boss, beaten with the debug key as in
    // chapter 1; his end lines and the fly-off, then Enter leaves the end screen for the menu,
    // with chapter 2 stored as done and chapter 3 open.
    PrepareStore({{"currentLevel", 10}, {"isChapter1Done", 1}, {"debugMode", 1}});
    Json boss = Play(Json::array({Click(0.5, "Chapter2Button"), Key(2.0, "w", true), Key(4.5, "w", false), Key(5.0, "k", true),
                                  Key(5.1, "k", false), Key(72.0, "enter", true), Key(72.1, "enter", false),
                                  Key(76.0, "enter", true), Key(76.1, "enter", false)}),
                     80.0, Store());
    EXPECT_EQ(boss["scene"], 0);
    EXPECT_EQ(boss["store"]["currentLevel"], 0);
    EXPECT_EQ(boss["store"]["isChapter1Done"], 1);
    EXPECT_EQ(boss["store"]["isChapter2Done"], 1);
    EXPECT_EQ(boss["ui"]["Chapter2Label"], "CHAPTER 2 : NEW GAME");
    EXPECT_EQ(boss["ui"]["Chapter3Label"], "CHAPTER 3 : NEW GAME");
    EXPECT_TRUE(NoErrors(boss)) << boss["log"].dump();

    // Chapter 3 from its start, into the first of its levels that opens only with its puzzle.
    PrepareStore({{"isChapter1Done", 1}, {"isChapter2Done", 1}, {"currentLevel", 0}});
    Json three = Play(Json::array({Click(0.5, "Chapter3Button"), Key(2.0, "w", true)}), 5 * 6.0, Store());
    EXPECT_GE(three["scene"].get<int>(), 11);
    EXPECT_LE(three["scene"].get<int>(), 15);
    EXPECT_EQ(three["store"]["currentLevel"], three["scene"]);
    EXPECT_TRUE(NoErrors(three)) << three["log"].dump();

    // After the last level the store holds 16: nothing is left to continue, and every chapter
    // button starts its chapter and says so.
    PrepareStore({{"isChapter1Done", 1}, {"isChapter2Done", 1}, {"currentLevel", 16}});
    Json end = Play(Json::array(), 0.5, Store());
    EXPECT_EQ(end["scene"], 0);
    EXPECT_EQ(end["ui"]["Chapter1Label"], "CHAPTER 1 : NEW GAME");
    EXPECT_EQ(end["ui"]["Chapter2Label"], "CHAPTER 2 : NEW GAME");
    EXPECT_EQ(end["ui"]["Chapter3Label"], "CHAPTER 3 : NEW GAME");
}

TEST_F(LevelFlowTest, ThePlayerSectionFollowsTheMouseLookAndARun) {
    // At the desktop's first-run sensitivity of 2, 0.1 degree a pixel.
    Json d = Play(Json::array({{{"t", 1.0}, {"mouseMove", {900, 0}}},
                               {{"t", 1.1}, {"mouseMove", {0, 450}}},
                               Key(1.5, "leftShift", true), Key(1.5, "w", true)}),
                  2.5, {"--scene", "2"});
    const Json& p = d["player"];
    // Mouse right turns right; mouse up looks up (the pitch is positive looking down).
    EXPECT_NEAR(p["yaw"].get<double>(), 90.0, 1.0);
    EXPECT_NEAR(p["pitch"].get<double>(), -45.0, 1.0);
    // Running the way it looks: along +x into the tunnel's wall, paid for with stamina.
    EXPECT_EQ(p["state"], "VeskRun");
    EXPECT_EQ(p["moveCondition"], "Run");
    EXPECT_GT(p["position"][0].get<double>(), 2.0);
    EXPECT_NEAR(p["position"][2].get<double>(), 0.0, 0.05);
    EXPECT_LT(p["stamina"].get<double>(), 100.0);
    EXPECT_EQ(p["health"], 100.0);
}

TEST_F(LevelFlowTest, ADesktopsFirstStartStoresKeyboardAndMouseAndATouchDeviceKeepsTouch) {
    Json desktop = Play(Json::array({Click(0.5, "Chapter1Button")}), 2.5);
    EXPECT_EQ(desktop["store"][kInputTypeKey], kKeyboardMouse);
    EXPECT_EQ(desktop["player"]["inputType"], "KeyboardMouse");

    Json touch = Play(Json::array({Click(0.5, "Chapter1Button")}), 2.5, {"--touchscreen"});
    EXPECT_FALSE(touch["store"].contains(kInputTypeKey)) << touch["store"].dump();
    EXPECT_EQ(touch["player"]["inputType"], "Mobile");
}

TEST_F(LevelFlowTest, AnInputTypeThePlayerChoseSurvivesLaterStarts) {
    PrepareStore({{kInputTypeKey, kGamepad}});
    Json d = Play(Json::array(), 0.5, Store());
    EXPECT_EQ(d["store"][kInputTypeKey], kGamepad);
}

}  // namespace
