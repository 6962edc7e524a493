#include "platform/runner/RunnerOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(RunnerOptions, FullHeadlessCommandLineIsRead) {
    auto r = ParseRunnerArguments({"--headless", "--scene", "3", "--store", "s.db", "--seed", "42", "--touchscreen",
                                   "--input", "in.json", "--seconds", "2.5", "--dump", "out.json", "--width", "800",
                                   "--height", "600", "--assets", "dir"});
    ASSERT_TRUE(r.ok()) << r.error;
    const RunnerOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, 3);
    EXPECT_EQ(o.store, "s.db");
    EXPECT_EQ(o.seed, 42);
    EXPECT_TRUE(o.touchscreen);
    EXPECT_EQ(o.inputFile, "in.json");
    EXPECT_FLOAT_EQ(o.seconds, 2.5f);
    EXPECT_EQ(o.frames, -1);
    EXPECT_EQ(o.dumpFile, "out.json");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.assets, "dir");
}

TEST(RunnerOptions, SceneFileIsReadAndNeedsAPath) {
    auto r = ParseRunnerArguments({"--scene-file", "tests/showcase/PropKit.json", "--screenshot", "p.png"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.sceneFile, "tests/showcase/PropKit.json");
    EXPECT_EQ(r.options.scene, 0);
    EXPECT_TRUE(ParseRunnerArguments({}).options.sceneFile.empty());
    auto bad = ParseRunnerArguments({"--scene-file"});
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error.find("--scene-file"), std::string::npos);
}

TEST(RunnerOptions, DefaultsAreTheMenuOnA720pScreenWithTheClockSeed) {
    auto r = ParseRunnerArguments({});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.scene, 0);
    EXPECT_EQ(r.options.seed, -1);
    EXPECT_EQ(r.options.width, 1280);
    EXPECT_EQ(r.options.height, 720);
    EXPECT_FALSE(r.options.touchscreen);
    EXPECT_TRUE(r.options.store.empty());
}

TEST(RunnerOptions, ScreenshotRunIsWindowed) {
    auto r = ParseRunnerArguments({"--screenshot", "menu.png", "--scene", "1", "--seconds", "1"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.screenshot, "menu.png");
    EXPECT_FALSE(r.options.headless);
}

struct BadCase {
    std::vector<std::string> args;
    const char* mentions;  // the error names what is wrong
};

class RunnerOptionsBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(RunnerOptionsBad, IsRefusedWithAMessageNamingTheFault) {
    auto r = ParseRunnerArguments(GetParam().args);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find(GetParam().mentions), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerOptionsBad,
    ::testing::Values(BadCase{{"--headless"}, "--seconds S or --frames N"},
                      BadCase{{"--headless", "--frames", "2", "--seconds", "1"}, "not both"},
                      BadCase{{"--headless", "--frames"}, "--frames needs a value"},
                      BadCase{{"--headless", "--frames", "1.5"}, "'1.5'"},
                      BadCase{{"--headless", "--frames", "-1"}, "at least 0"},
                      BadCase{{"--headless", "--frames", "10x"}, "'10x'"},
                      BadCase{{"--headless", "--seconds", "abc"}, "'abc'"},
                      BadCase{{"--headless", "--seconds", "-2"}, "'-2'"},
                      BadCase{{"--headless", "--seconds", "nan"}, "'nan'"},
                      BadCase{{"--headless", "--seconds", "inf"}, "'inf'"},
                      BadCase{{"--headless", "--frames", "1", "--scene", "-1"}, "--scene"},
                      BadCase{{"--headless", "--frames", "1", "--seed", "-5"}, "--seed"},
                      BadCase{{"--headless", "--frames", "1", "--width", "0"}, "--width"},
                      BadCase{{"--headless", "--frames", "1", "--height", "99999999999"}, "--height"},
                      BadCase{{"--headless", "--frames", "1", "--store"}, "--store needs a value"},
                      BadCase{{"--headless", "--frames", "1", "--input", ""}, "--input needs a value"},
                      BadCase{{"--headless", "--frames", "1", "--screenshot", "x.png"}, "--screenshot"},
                      BadCase{{"--headless", "--frames", "1", "--speed", "2"}, "'--speed'"}));

TEST(RunnerOptions, HelpStopsBeforeTheRulesForHeadlessRuns) {
    auto r = ParseRunnerArguments({"--headless", "--help"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.help);
}

TEST(RunnerOptions, FrameCountComesFromFramesOrRoundedSeconds) {
    const float dt = 1.0f / 60.0f;
    struct Case {
        int frames;
        float seconds;
        int expected;
    };
    for (Case c : {Case{10, -1.0f, 10}, Case{0, -1.0f, 0}, Case{-1, 1.0f, 60}, Case{-1, 0.5f, 30},
                   Case{-1, 0.0f, 0}, Case{-1, 1.0f / 60.0f * 7.0f, 7}, Case{-1, -1.0f, -1}}) {
        RunnerOptions o;
        o.frames = c.frames;
        o.seconds = c.seconds;
        EXPECT_EQ(RunnerFrameCount(o, dt), c.expected) << "frames " << c.frames << " seconds " << c.seconds;
    }
}

}  // namespace
}  // namespace engine
