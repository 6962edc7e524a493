/*
 * Feeds argument lists to ParseRunnerArguments and checks what comes back: filled options, or an
 * error text that names the fault. The same limits are then followed into RunnerFrameCount, which
 * turns frames or seconds into the length of a run. The last part compares RunnerUsage with the
 * options the parser knows and with the key and gamepad names from the input classes, so a new
 * name without help text fails here. No session is started and the tests share no state.
 */
#include "platform/runner/RunnerOptions.h"

#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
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
    // The length was given in seconds, so the frame count keeps -1, its value for not given.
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
    // A scene file leaves the scene number at its default.
    EXPECT_EQ(r.options.scene, 0);
    EXPECT_TRUE(ParseRunnerArguments({}).options.sceneFile.empty());
    // The option stands last, so there is no value to take.
    auto bad = ParseRunnerArguments({"--scene-file"});
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error.find("--scene-file"), std::string::npos);
}

TEST(RunnerOptions, DefaultsAreTheMenuOnA720pScreenWithTheClockSeed) {
    auto r = ParseRunnerArguments({});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.scene, 0);
    // -1 marks that no seed was given. A negative seed such as -5 is refused on the command line.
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
    // A screenshot does not switch headless on, and asking for both is refused in the table below.
    EXPECT_FALSE(r.options.headless);
}

// One command line that must be refused. Only part of the message is compared, so the wording
// around it may change.
struct BadCase {
    std::vector<std::string> args;
    const char* mentions;  // the error names what is wrong
};

class RunnerOptionsBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(RunnerOptionsBad, IsRefusedWithAMessageNamingTheFault) {
    auto r = ParseRunnerArguments(GetParam().args);
    // Asserted rather than expected, since an accepted line has no message to search.
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find(GetParam().mentions), std::string::npos) << r.error;
}

// The limits come from 24 h: 86400 s at 60 frames a second is 5184000 frames, so 5184001 is one
// too many. 71582792 s would be 4294967520 frames, which is 224 more than 32 bits can count and
// would wrap round to a run of 224 frames. 2147483648 is one above the largest int, and 1e-400 is
// too small for a double. For screenshots, 0.008 s is 0.48 of a frame and rounds to none, and
// "png" without a dot is no extension.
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
                      BadCase{{"--headless", "--frames", "1", "--speed", "2"}, "'--speed'"},
                      // Runs that cannot be played: past what a frame count holds, or longer than a day.
                      BadCase{{"--headless", "--seconds", "1e30"}, "from 0 to 86400 (24 h), not '1e30'"},
                      BadCase{{"--headless", "--seconds", "71582792"}, "from 0 to 86400 (24 h), not '71582792'"},
                      BadCase{{"--headless", "--seconds", "1e10"}, "not '1e10'"},
                      BadCase{{"--headless", "--seconds", "86400.5"}, "not '86400.5'"},
                      BadCase{{"--headless", "--seconds", "1e-400"}, "not '1e-400'"},
                      BadCase{{"--headless", "--frames", "5184001"}, "at most 5184000 (24 h at 60 frames a second)"},
                      BadCase{{"--headless", "--frames", "2147483648"}, "'2147483648'"},
                      // A screenshot needs a frame to take and a name that says what it holds.
                      BadCase{{"--screenshot", "s.png", "--frames", "0"}, "at least one frame"},
                      BadCase{{"--screenshot", "s.png", "--seconds", "0"}, "at least one frame"},
                      BadCase{{"--screenshot", "s.png", "--seconds", "0.008"}, "at least one frame"},
                      BadCase{{"--screenshot", "shot.jpg"}, "name a .png file, not 'shot.jpg'"},
                      BadCase{{"--screenshot", "shot"}, "name a .png file"},
                      BadCase{{"--screenshot", "png"}, "name a .png file"}));

// Both limits are inclusive and meet: 86400 s and 5184000 frames give the same count.
TEST(RunnerOptions, TheLongestRunsAreAccepted) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--seconds", "86400"},
          std::vector<std::string>{"--headless", "--frames", "5184000"}}) {
        auto r = ParseRunnerArguments(args);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(RunnerFrameCount(r.options, kRunnerFrameTime), kMaximumRunFrames) << args[1];
    }
}

// 0.02 s is 1.2 frames, which rounds to one. The extension may be in upper or mixed case, and
// unlike a headless run a screenshot needs no length.
TEST(RunnerOptions, AScreenshotOfOneFrameOrADefaultLengthIsAccepted) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--screenshot", "a.png", "--frames", "1"},
          std::vector<std::string>{"--screenshot", "dir/B.PNG", "--seconds", "0.02"},
          std::vector<std::string>{"--screenshot", "c.Png"}}) {
        auto r = ParseRunnerArguments(args);
        EXPECT_TRUE(r.ok()) << args[1] << ": " << r.error;
    }
}

TEST(RunnerOptions, HelpStopsBeforeTheRulesForHeadlessRuns) {
    // "--headless" alone is refused for want of a length; with "--help" that rule is not applied.
    auto r = ParseRunnerArguments({"--headless", "--help"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.help);
}

// Every option the command line takes, as the usage text must explain it.
const char* const kOptions[] = {"--headless", "--scene",  "--store",  "--seed",  "--touchscreen",
                                "--input",    "--seconds", "--frames", "--dump",  "--width",
                                "--height",   "--assets",  "--screenshot", "--help"};

TEST(RunnerOptions, TheUsageExplainsEveryOptionOnALineOfItsOwn) {
    const std::string usage = RunnerUsage();
    for (const char* option : kOptions) {
        // An option the parser does not know would be refused as unknown.
        auto r = ParseRunnerArguments({option});
        // Given alone, many options still fail, for want of a value or a run length. Only the
        // "unknown argument" error matters here.
        EXPECT_EQ(r.error.find(std::string("unknown argument '") + option), std::string::npos) << r.error;
        // The line break and two spaces in front pin the option to the start of a line. The space
        // behind keeps "--scene" from matching "--scene-file".
        const size_t at = usage.find(std::string("\n  ") + option + " ");
        // Must stop the test on failure, because the position is used to cut out the line below.
        ASSERT_NE(at, std::string::npos) << option << " has no line of its own in:\n" << usage;
        // The explanation follows on the same line.
        const std::string line = usage.substr(at + 1, usage.find('\n', at + 1) - at - 1);
        // The line includes its two leading spaces, so more than 18 characters have to follow the
        // option's name.
        EXPECT_GT(line.size(), std::string(option).size() + 20) << line;
    }
    EXPECT_NE(usage.find("0 the main menu, 1 to 15 the levels"), std::string::npos) << usage;
}

TEST(RunnerOptions, TheUsageNamesEveryKeyAndGamepadControlThatInputFilesAccept) {
    const std::string usage = RunnerUsage();
    // Goes through every occurrence until one has no letter or digit on either side.
    auto named = [&](const std::string& name) {
        // As a word of its own: "f1" must not be found inside "f12" alone.
        for (size_t at = usage.find(name); at != std::string::npos; at = usage.find(name, at + 1)) {
            // The start and end of the text count as a space, so a name at the very edge is found
            // without reading outside the string.
            const char after = at + name.size() < usage.size() ? usage[at + name.size()] : ' ';
            const char before = at > 0 ? usage[at - 1] : ' ';
            // The cast is needed because isalnum is undefined for a negative char, which a
            // non-ASCII byte can be.
            if (!std::isalnum(static_cast<unsigned char>(after)) && !std::isalnum(static_cast<unsigned char>(before)))
                return true;
        }
        return false;
    };
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        const std::string name(Keyboard::KeyName(static_cast<Key>(k)));
        // Letters, digits and function keys are given as ranges.
        std::string shown = name;
        // A name of one character is looked up as the range "a to z", which also takes care of the
        // key "f". The last branch asks for a digit after the f, so other names that begin with f
        // are searched for as they are.
        if (name.size() == 1) shown = "a to z";
        else if (name.rfind("digit", 0) == 0) shown = "digit0 to digit9";
        else if (name[0] == 'f' && std::isdigit(static_cast<unsigned char>(name[1]))) shown = "f1 to f12";
        EXPECT_TRUE(named(shown)) << "key " << name << " is not in:\n" << usage;
    }
    // Built only to list its controls; it need not be a connected device.
    Gamepad pad;
    for (const InputControl* control : pad.allControls()) {
        // Controls that belong to another control are passed over; only the outer one has to be in
        // the usage.
        if (control->parent()) continue;
        EXPECT_TRUE(named(control->name())) << "gamepad control " << control->name();
    }
}

// Seconds are divided by the frame time and rounded, so seven frame times give 7 even if the float
// product falls slightly short. With both at -1 the result stays -1, no length given.
TEST(RunnerOptions, FrameCountComesFromFramesOrRoundedSeconds) {
    const float dt = 1.0f / 60.0f;
    struct Case {
        int frames;
        float seconds;
        int expected;
    };
    // The last two lengths are refused by the parser, but RunnerFrameCount can be called with
    // options filled in by hand, as here, so it keeps a limit of its own.
    for (Case c : {Case{10, -1.0f, 10}, Case{0, -1.0f, 0}, Case{-1, 1.0f, 60}, Case{-1, 0.5f, 30},
                   Case{-1, 0.0f, 0}, Case{-1, 1.0f / 60.0f * 7.0f, 7}, Case{-1, -1.0f, -1},
                   // Beyond an int of frames the count stops at the largest one rather than wrapping.
                   Case{-1, 1e30f, INT_MAX}, Case{-1, 71582792.0f, INT_MAX}}) {
        RunnerOptions o;
        o.frames = c.frames;
        o.seconds = c.seconds;
        EXPECT_EQ(RunnerFrameCount(o, dt), c.expected) << "frames " << c.frames << " seconds " << c.seconds;
    }
}

}  // namespace
}  // namespace engine
