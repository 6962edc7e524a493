// The shipped game played through the headless runner with each kind of input, as the runner
// feeds it (devices first, then the UI): touch look and running, the mouse's first-run
// sensitivity, crouching, and dialogs on keyboard and mouse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HeadlessGameTest.h"

using Json = nlohmann::json;

namespace {

class PlayerInputFlowTest : public apptest::HeadlessGameTest {
protected:
    // Whether any of the on-screen touch controls is on show.
    static bool TouchControlsShown(const Json& dump) {
        for (const char* label : {"JumpButtonLabel", "SitButtonLabel", "RunFieldLabel", "LeanLeftLabel"})
            if (dump["ui"].contains(label)) return true;
        return false;
    }

};

TEST_F(PlayerInputFlowTest, ADragOnTheRightHalfOfATouchscreenTurnsTheView) {
    // 200 px to the right at the touch sensitivity of a first start (9 x 0.01 degrees a pixel).
    Json d = Play(Json::array({Touch(1.0, 0, "began", 960, 400), Touch(1.1, 0, "moved", 1060, 400),
                               Touch(1.2, 0, "moved", 1160, 400), Touch(1.3, 0, "ended", 1160, 400)}),
                  2.5, {"--scene", "2", "--touchscreen"});
    EXPECT_EQ(d["player"]["inputType"], "Mobile");
    EXPECT_NEAR(d["player"]["yaw"].get<double>(), 18.0, 0.5);
    EXPECT_NEAR(d["player"]["position"][2].get<double>(), 0.0, 0.05);  // a look, not a walk
}

TEST_F(PlayerInputFlowTest, PushingTheTouchJoystickIntoRunRuns) {
    // From the joystick's middle up into the RUN field above it, and held there.
    Json d = Play(Json::array({Touch(1.0, 1, "began", 260, 220), Touch(1.05, 1, "moved", 260, 400),
                               Touch(1.1, 1, "moved", 260, 560)}),
                  2.5, {"--scene", "2", "--touchscreen"});
    EXPECT_TRUE(d["ui"].contains("RunFieldLabel"));
    EXPECT_EQ(d["player"]["state"], "VeskRun");
    EXPECT_EQ(d["player"]["moveCondition"], "Run");
    EXPECT_LT(d["player"]["stamina"].get<double>(), 100.0);
}

TEST_F(PlayerInputFlowTest, ADesktopsFirstStartTurnsTheMouseAtTheDesktopSensitivityAndKeepsIt) {
    // 100 px at 0.05 degrees a pixel and sensitivity 2: 10 degrees; on the next start too.
    Json look = Json::array({MouseMove(1.0, 100, 0)});
    Json first = Play(look, 2.0, {"--scene", "2", "--store", dir + "/store.db"});
    EXPECT_EQ(first["player"]["inputType"], "KeyboardMouse");
    EXPECT_NEAR(first["player"]["yaw"].get<double>(), 10.0, 0.5);
    Json again = Play(look, 2.0, {"--scene", "2", "--store", dir + "/store.db"});
    EXPECT_NEAR(again["player"]["yaw"].get<double>(), 10.0, 0.5);
}

TEST_F(PlayerInputFlowTest, CrouchingAndStandingUpAreNoFall) {
    Json crouch = Json::array({Key(1.0, "leftCtrl", true), Key(1.1, "leftCtrl", false)});
    Json down = Play(crouch, 2.0, {"--scene", "2"});
    EXPECT_EQ(down["player"]["state"], "VeskSit");
    EXPECT_EQ(down["player"]["moveCondition"], "Sit");
    EXPECT_NEAR(down["player"]["position"][1].get<double>(), 0.021, 0.01);

    crouch.push_back(Key(2.0, "leftCtrl", true));
    crouch.push_back(Key(2.1, "leftCtrl", false));
    Json up = Play(crouch, 3.0, {"--scene", "2"});
    EXPECT_EQ(up["player"]["state"], "VeskMovement");
    EXPECT_EQ(up["player"]["moveCondition"], "Idle");
    EXPECT_NEAR(up["player"]["position"][1].get<double>(), 0.021, 0.01);
}

// Level 1's "what happened" lines start when the player walks left into their trigger: the
// first two lock the controls, the third leaves the player free, all over by 13 s.
Json WalkIntoTheFirstDialog() {
    return Json::array({{{"t", 0.5}, {"click", "Chapter1Button"}},
                        {{"t", 2.0}, {"key", "a"}, {"down", true}},
                        {{"t", 3.0}, {"key", "a"}, {"down", false}}});
}

TEST_F(PlayerInputFlowTest, OnKeyboardAndMouseTheTouchControlsStayHiddenThroughADialog) {
    Json during = Play(WalkIntoTheFirstDialog(), 11.5);
    ASSERT_EQ(during["ui"]["Subtitle"], "<b>JACK</b>: I have to find a way out of here.");
    EXPECT_FALSE(TouchControlsShown(during)) << during["ui"].dump();  // the free line
    Json after = Play(WalkIntoTheFirstDialog(), 13.5);
    ASSERT_EQ(after["ui"]["Subtitle"], "");
    EXPECT_EQ(after["player"]["inputType"], "KeyboardMouse");
    EXPECT_FALSE(TouchControlsShown(after)) << after["ui"].dump();
}

TEST_F(PlayerInputFlowTest, EnterSkipsTheLineBeingSpoken) {
    Json events = WalkIntoTheFirstDialog();
    Json unskipped = Play(events, 5.0);
    ASSERT_EQ(unskipped["ui"]["Subtitle"], "<b>JACK</b>: Ugh... my head. Where am I?");

    // One press a line, then a walk: the dialog is over and the controls are back.
    for (double t : {4.5, 5.5, 6.5}) {
        events.push_back(Key(t, "enter", true));
        events.push_back(Key(t + 0.1, "enter", false));
    }
    Json first = Play(events, 5.0);
    EXPECT_EQ(first["ui"]["Subtitle"],
              "<b>JACK</b>: The last thing I remember is the night train. Now there is only this tunnel.");
    events.push_back(Key(7.0, "d", true));
    Json done = Play(events, 7.5);
    EXPECT_EQ(done["ui"]["Subtitle"], "");
    EXPECT_GT(done["player"]["position"][0].get<double>(), -2.3);
}

}  // namespace
