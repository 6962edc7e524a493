// The whole game through the headless runner, from a fresh store to the finale: the menu, the
// hidden tap code that turns debug mode on, each chapter's levels skipped with the debug key
// (their own whole-level tests play them), each chapter's end played, and the store and the
// menu checked at every chapter boundary. The finale is played with real input: the walk onto
// the dance floor, the lines skipped with Enter, the dance, the meteor and the end screen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HeadlessGameTest.h"

using Json = nlohmann::json;

namespace {

class WholeGameTest : public apptest::HeadlessGameTest {
protected:
    // Right Shift held and N pressed: the debug level skip, as often as asked, a load apart.
    static void SkipLevels(Json& events, double from, int count) {
        for (int i = 0; i < count; ++i) {
            double t = from + 2.0 * i;
            events.push_back(Key(t, "rightShift", true));
            events.push_back(Key(t + 0.1, "n", true));
            events.push_back(Key(t + 0.2, "n", false));
            events.push_back(Key(t + 0.3, "rightShift", false));
        }
    }
    // Taps the four corners of the screen in the order of the hidden code.
    static Json TapCode(double from) {
        // Pixels from the bottom left: 1 upper left, 2 upper right, 3 lower left, 4 lower right.
        const double x[] = {0, 320, 960, 320, 960}, y[] = {0, 540, 540, 180, 180};
        Json events = Json::array();
        double t = from;
        for (char c : std::string("3443131")) {
            int q = c - '0';
            events.push_back(Touch(t, 1, "began", x[q], y[q]));
            events.push_back(Touch(t + 0.05, 1, "ended", x[q], y[q]));
            t += 0.2;
        }
        return events;
    }
    // A chapter's boss, met, beaten with the debug key and watched to his fly-off; Enter leaves
    // the end screen.
    Json BeatBoss(const char* chapterButton, double enterAt) {
        return Play(Json::array({Click(0.5, chapterButton), Key(2.0, "w", true), Key(4.5, "w", false), Key(5.0, "k", true),
                                 Key(5.1, "k", false), Key(enterAt, "enter", true), Key(enterAt + 0.1, "enter", false),
                                 Key(enterAt + 4.0, "enter", true), Key(enterAt + 4.1, "enter", false)}),
                    enterAt + 8.0, Store());
    }
    static void ExpectLabels(const Json& dump, const char* one, const char* two, const char* three) {
        EXPECT_EQ(dump["ui"]["Chapter1Label"], std::string("CHAPTER 1 : ") + one);
        EXPECT_EQ(dump["ui"]["Chapter2Label"], std::string("CHAPTER 2 : ") + two);
        EXPECT_EQ(dump["ui"]["Chapter3Label"], std::string("CHAPTER 3 : ") + three);
    }
};

TEST_F(WholeGameTest, AFreshGamePlaysThroughEveryChapterToTheFinaleAndEndsWithEveryChapterDone) {
    // A fresh store: only chapter 1 is open.
    Json fresh = Play(Json::array(), 0.5, Store());
    EXPECT_EQ(fresh["scene"], 0);
    ExpectLabels(fresh, "NEW GAME", "LOCKED", "LOCKED");
    EXPECT_FALSE(fresh["ui"].contains("DebugNextLevelLabel"));

    // The hidden tap code in the menu turns debug mode on and shows its panel.
    std::vector<std::string> touch = Store();
    touch.push_back("--touchscreen");
    Json debug = Play(TapCode(0.5), 2.5, touch);
    EXPECT_EQ(debug["store"]["debugMode"], 1);
    EXPECT_TRUE(debug["ui"].contains("DebugNextLevelLabel")) << debug["ui"].dump();

    // Chapter 1: its levels skipped to the boss's arena, each one stored on the way.
    Json events = Json::array({Click(0.5, "Chapter1Button")});
    SkipLevels(events, 2.5, 4);
    Json toBoss1 = Play(events, 11.0, Store());
    EXPECT_EQ(toBoss1["scene"], 5);
    EXPECT_EQ(toBoss1["store"]["currentLevel"], 5);
    EXPECT_FALSE(toBoss1["store"].contains("isChapter1Done"));
    EXPECT_TRUE(NoErrors(toBoss1)) << toBoss1["log"].dump();
    // The boss beaten: chapter 1 is done and chapter 2 is offered.
    Json one = BeatBoss("Chapter1Button", 56.0);
    EXPECT_EQ(one["scene"], 0);
    EXPECT_EQ(one["store"]["currentLevel"], 0);
    EXPECT_EQ(one["store"]["isChapter1Done"], 1);
    EXPECT_FALSE(one["store"].contains("isChapter2Done"));
    ExpectLabels(one, "NEW GAME", "NEW GAME", "LOCKED");
    EXPECT_TRUE(NoErrors(one)) << one["log"].dump();

    // Chapter 2 the same way: chapter 3 is offered.
    events = Json::array({Click(0.5, "Chapter2Button")});
    SkipLevels(events, 2.5, 4);
    Json toBoss2 = Play(events, 11.0, Store());
    EXPECT_EQ(toBoss2["scene"], 10);
    EXPECT_EQ(toBoss2["store"]["currentLevel"], 10);
    Json two = BeatBoss("Chapter2Button", 72.0);
    EXPECT_EQ(two["scene"], 0);
    EXPECT_EQ(two["store"]["currentLevel"], 0);
    EXPECT_EQ(two["store"]["isChapter1Done"], 1);
    EXPECT_EQ(two["store"]["isChapter2Done"], 1);
    EXPECT_FALSE(two["store"].contains("isChapter3Done"));
    ExpectLabels(two, "NEW GAME", "NEW GAME", "NEW GAME");
    EXPECT_TRUE(NoErrors(two)) << two["log"].dump();

    // Chapter 3 to its last level, the finale.
    events = Json::array({Click(0.5, "Chapter3Button")});
    SkipLevels(events, 2.5, 4);
    Json toFinale = Play(events, 11.0, Store());
    EXPECT_EQ(toFinale["scene"], 15);
    EXPECT_EQ(toFinale["store"]["currentLevel"], 15);
    Json menu = Play(Json::array(), 0.5, Store());
    EXPECT_EQ(menu["ui"]["Chapter3Label"], "CHAPTER 3 : CONTINUE");

    // The finale, played: onto the dance floor, every line skipped with Enter as it is spoken,
    // the dance, the end lines, the monster and the meteor; Enter leaves the end screen.
    events = Json::array({Click(0.5, "Chapter3Button"), Key(2.0, "w", true), Key(7.0, "w", false)});
    for (double t = 7.5; t < 58.0; t += 0.5) {
        events.push_back(Key(t, "enter", true));
        events.push_back(Key(t + 0.1, "enter", false));
    }
    for (double t : {66.0, 70.0}) {
        events.push_back(Key(t, "enter", true));
        events.push_back(Key(t + 0.1, "enter", false));
    }
    Json finale = Play(events, 74.0, Store());
    EXPECT_EQ(finale["scene"], 0);
    EXPECT_EQ(finale["player"], Json::object());
    EXPECT_EQ(finale["store"]["currentLevel"], 0);
    EXPECT_EQ(finale["store"]["isChapter1Done"], 1);
    EXPECT_EQ(finale["store"]["isChapter2Done"], 1);
    EXPECT_EQ(finale["store"]["isChapter3Done"], 1);
    // Every chapter done and open, each one starting afresh.
    ExpectLabels(finale, "NEW GAME", "NEW GAME", "NEW GAME");
    EXPECT_TRUE(NoErrors(finale)) << finale["log"].dump();

    // Replayable: chapter 3 starts at its first level, chapter 1 at level 1.
    Json again3 = Play(Json::array({Click(0.5, "Chapter3Button")}), 2.5, Store());
    EXPECT_EQ(again3["scene"], 11);
    EXPECT_EQ(again3["store"]["currentLevel"], 11);
    Json again1 = Play(Json::array({Click(0.5, "Chapter1Button")}), 2.5, Store());
    EXPECT_EQ(again1["scene"], 1);
    EXPECT_EQ(again1["store"]["currentLevel"], 1);
    EXPECT_EQ(again1["store"]["isChapter3Done"], 1);
}

}  // namespace
