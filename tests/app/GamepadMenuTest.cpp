// The shipped game played with a gamepad alone through the headless runner: the menu, the pause
// panel and the death screen are worked with the d-pad (or the left stick) and A, and B backs out
// of the pause panel.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessGameTest.h"

using Json = nlohmann::json;

namespace {

class GamepadMenuTest : public apptest::HeadlessGameTest {
protected:
    // The controls' new values at `t`.
    static Json Pad(double t, Json controls) { return {{"t", t}, {"gamepad", std::move(controls)}}; }
    // A push and release of a d-pad direction, or a press and release of a button.
    static void Dpad(Json& events, double t, double x, double y) {
        events.push_back(Pad(t, {{"dpad", {x, y}}}));
        events.push_back(Pad(t + 0.1, {{"dpad", {0, 0}}}));
    }
    static void Button(Json& events, double t, const char* button) {
        events.push_back(Pad(t, {{button, true}}));
        events.push_back(Pad(t + 0.1, {{button, false}}));
    }
    static bool Open(const Json& dump) { return dump["ui"].contains("SettingsTitle"); }
};

TEST_F(GamepadMenuTest, FromAFreshStoreTheDpadAndAPickChapterOneAndThePausePanelLeadsBackToTheMenu) {
    Json events = Json::array();
    Dpad(events, 0.5, 0, -1);
    Json menu = Play(events, 0.7);
    EXPECT_EQ(menu["scene"], 0);
    EXPECT_EQ(menu["selected"], "Chapter1Button");  // the first push only selects

    Button(events, 0.8, "buttonSouth");
    Json level = Play(events, 2.5);
    EXPECT_EQ(level["scene"], 1);
    EXPECT_EQ(level["store"]["currentLevel"], 1);

    // In the level: Start pauses on Resume; down, down reaches Menu.
    Button(events, 3.0, "start");
    Dpad(events, 3.5, 0, -1);
    Dpad(events, 3.8, 0, -1);
    Json paused = Play(events, 4.0);
    EXPECT_EQ(paused["scene"], 1);
    EXPECT_TRUE(Open(paused));
    EXPECT_EQ(paused["selected"], "MenuButton");

    Button(events, 4.2, "buttonSouth");
    Json back = Play(events, 7.0);
    EXPECT_EQ(back["scene"], 0);
    EXPECT_EQ(back["ui"]["Chapter1Label"], "CHAPTER 1 : NEW GAME");
    EXPECT_GT(back["time"].get<double>(), 5.0);  // the level's pause ended with it
    EXPECT_TRUE(NoErrors(back)) << back["log"].dump();
}

TEST_F(GamepadMenuTest, BAndAOnResumeCloseThePausePanelWithoutCrouchingOrJumping) {
    struct Case {
        const char* name;
        const char* button;
    };
    for (const Case& c : {Case{"B backs out", "buttonEast"}, Case{"A on Resume", "buttonSouth"}}) {
        SCOPED_TRACE(c.name);
        Json events = Json::array();
        Button(events, 1.0, "start");
        Json paused = Play(events, 1.3, {"--scene", "1"});
        ASSERT_TRUE(Open(paused));
        EXPECT_EQ(paused["selected"], "ResumeButton");

        Button(events, 1.5, c.button);
        Json resumed = Play(events, 2.5, {"--scene", "1"});
        EXPECT_FALSE(Open(resumed));
        EXPECT_NEAR(resumed["time"].get<double>(), 2.0, 0.05);  // half a second of pause
        EXPECT_EQ(resumed["player"]["state"], "VeskMovement");
        EXPECT_NEAR(resumed["player"]["position"][1].get<double>(), 0.021, 0.01);  // on the floor, standing
    }
}

TEST_F(GamepadMenuTest, OnTheDeathScreenTheDpadReachesRestartAndMenuAndAPressesThem) {
    // Sideways off the platform onto the live rail with the stick.
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> pushes;  // d-pad x, y
        int scene;
    };
    const std::vector<Case> cases = {
        {"the first push selects Restart", {{0, -1}}, 1},
        {"right to Menu", {{0, -1}, {1, 0}}, 0},
        {"right and back left to Restart", {{0, -1}, {1, 0}, {-1, 0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json events = Json::array({Pad(1.0, {{"leftStick", {1, 0}}}), Pad(3.0, {{"leftStick", {0, 0}}})});
        double t = 6.0;
        for (const auto& [x, y] : c.pushes) {
            Dpad(events, t, x, y);
            t += 0.3;
        }
        Button(events, t, "buttonSouth");
        Json d = Play(events, t + 2.5, {"--scene", "1"});
        EXPECT_EQ(d["scene"], c.scene);
        if (c.scene == 1) {
            EXPECT_EQ(d["player"]["health"], 100.0);  // a fresh copy of the level
            EXPECT_NEAR(d["player"]["position"][0].get<double>(), 0.0, 0.05);
        }
    }
}

}  // namespace
