// The settings panel as the pause menu of a level, played through the headless runner with
// real input: it freezes the level, leads back into it or out of it, stays shut for the dead,
// and lets the input kind be chosen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HeadlessGameTest.h"

using Json = nlohmann::json;

namespace {

// Level 1, played headless.
class PauseMenuTest : public apptest::HeadlessGameTest {
protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        defaultArgs = {"--scene", "1"};
    }
    static bool Open(const Json& dump) { return dump["ui"].contains("SettingsTitle"); }
    static double Z(const Json& dump) { return dump["player"]["position"][2].get<double>(); }

};

class PauseKeyTest : public PauseMenuTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PauseKeyTest, TheKeyFreezesTheLevelAndResumeGoesOnFromThere) {
    const char* key = GetParam();
    Json events = Json::array({Key(1.0, key, true), Key(1.05, key, false), Key(1.2, "w", true)});
    Json paused = Play(events, 3.0);
    EXPECT_TRUE(Open(paused));
    EXPECT_EQ(paused["ui"]["ResumeButtonLabel"], "Resume");
    EXPECT_NEAR(paused["time"].get<double>(), 1.0, 0.05);  // the level's clock stopped at the key
    EXPECT_NEAR(Z(paused), 0.0, 0.05);

    events.push_back(Click(2.0, "ResumeButton"));
    Json resumed = Play(events, 3.0);
    EXPECT_FALSE(Open(resumed));
    EXPECT_NEAR(resumed["time"].get<double>(), 2.0, 0.05);  // a second of pause, a second of play
    EXPECT_GT(Z(resumed), 1.0);                             // the held key walks on
}

INSTANTIATE_TEST_SUITE_P(Keys, PauseKeyTest, ::testing::Values("tab", "escape"));

TEST_F(PauseMenuTest, RestartAndMenuLeaveThePausedLevelWithTheClockRunning) {
    struct Case {
        const char* button;
        int scene;
    };
    for (const Case& c : {Case{"RestartButton", 1}, Case{"MenuButton", 0}}) {
        Json d = Play(Json::array({Key(1.0, "d", true), Key(1.3, "d", false), Key(1.5, "tab", true), Key(1.55, "tab", false),
                                   Click(2.0, c.button)}),
                      4.0);
        EXPECT_EQ(d["scene"], c.scene) << c.button;
        EXPECT_GT(d["time"].get<double>(), 3.0) << c.button;
        EXPECT_FALSE(Open(d)) << c.button;
        if (c.scene == 1) {
            // A fresh copy of the level, the player back at the spawn.
            EXPECT_NEAR(d["player"]["position"][0].get<double>(), 0.0, 0.05);
            EXPECT_EQ(d["player"]["health"], 100.0);
        }
    }
}

TEST_F(PauseMenuTest, QuitIsOfferedOnDesktopsOnly) {
    Json desktop = Play(Json::array({Key(1.0, "tab", true), Key(1.05, "tab", false)}), 1.5);
    EXPECT_EQ(desktop["ui"]["QuitButtonLabel"], "Quit");
    Json touch = Play(Json::array({Click(1.0, "OpenSettingsButton")}), 1.5, {"--touchscreen"});
    EXPECT_TRUE(Open(touch));
    EXPECT_FALSE(touch["ui"].contains("QuitButtonLabel"));
}

TEST_F(PauseMenuTest, TheDeadCannotOpenThePanelBehindTheDeathScreen) {
    // Sideways off the platform onto the live rail, then Tab and Escape on the death screen.
    Json d = Play(Json::array({Key(1.0, "d", true), Key(3.0, "d", false), Key(5.0, "tab", true), Key(5.05, "tab", false),
                               Key(5.5, "escape", true), Key(5.55, "escape", false)}),
                  6.5);
    EXPECT_EQ(d["player"]["health"], 0.0);
    EXPECT_EQ(d["ui"]["RestartLabel"], "RESTART");
    EXPECT_FALSE(Open(d));
    EXPECT_GT(d["time"].get<double>(), 6.0);  // nothing paused
}

TEST_F(PauseMenuTest, TheControlsDropdownSwitchesTouchToKeyboardAndMouse) {
    Json d = Play(Json::array({Click(1.0, "OpenSettingsButton"), Click(1.2, "InputTypeDropdown"),
                               Click(1.4, "InputTypeItem 1: Keyboard and mouse")}),
                  2.0, {"--touchscreen"});
    EXPECT_EQ(d["player"]["inputType"], "KeyboardMouse");
    EXPECT_EQ(d["ui"]["InputTypeCaption"], "Keyboard and mouse");
    EXPECT_EQ(d["store"]["currentInputTypeInputTypeSetup"], 1);
    EXPECT_TRUE(d["ui"].contains("ControlsHelp"));  // the keys now stand where the touch options were
    EXPECT_FALSE(d["ui"].contains("StartCustomizeButtonLabel"));
}

TEST_F(PauseMenuTest, TheHintNamesTheControlThatOpensThePanelAndFollowsTheDevice) {
    EXPECT_EQ(Play(Json::array(), 1.0)["ui"]["SettingsHint"], "Press Tab to pause and open the settings");
    EXPECT_EQ(Play(Json::array(), 1.0, {"--touchscreen"})["ui"]["SettingsHint"], "Tap II to pause and open the settings");
    // A gamepad picked up on the desktop takes over, and the hint says so.
    Json pad = Play(Json::array({{{"t", 1.0}, {"gamepad", {{"leftStick", {0, 1}}}}}}), 1.5);
    EXPECT_EQ(pad["player"]["inputType"], "Gamepad");
    EXPECT_EQ(pad["ui"]["SettingsHint"], "Press Start to pause and open the settings");
}

}  // namespace
