// End-to-end runs of the built executable in headless mode, as tests and tools use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "AppProcess.h"
#include "platform/core/Debug.h"
#include "platform/store/PlayerPrefs.h"

using apptest::RunDeadline;
using Json = nlohmann::json;

namespace {

// Gives each test a temporary folder for the files it hands to the game and the dump it reads
// back. The game runs as a process of its own, seen only through its exit code, output and files.
class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { dir = apptest::MakeTempDir("deadline-e2e"); }
    void TearDown() override {
        // With an error code remove_all does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = dir + "/" + name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the game reads it.
        std::ofstream(path) << text;
        return path;
    }
    // Holds what the latest run wrote. Json::parse throws on text that is no JSON, so the tests
    // assert the exit code first, which shows the game's output on a failure.
    Json Dump() { return Json::parse(apptest::ReadText(dir + "/dump.json")); }

    std::string dir;
};

TEST_F(HeadlessRunnerTest, ARunOfFramesWritesTheDumpAndExitsZero) {
    auto r = RunDeadline({"--headless", "--frames", "30", "--dump", dir + "/dump.json"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Json d = Dump();
    EXPECT_EQ(d["frame"], 30);
    // 30 frames at 60 a second; the margin leaves room for rounding.
    EXPECT_NEAR(d["time"].get<double>(), 0.5, 1e-4);
    EXPECT_EQ(d["scene"], 0);
    EXPECT_TRUE(d["store"].is_object());
    EXPECT_EQ(d["player"], Json::object());
    EXPECT_TRUE(d["ui"].is_object());
    ASSERT_TRUE(d["log"].is_array());
    EXPECT_NE(d["log"].dump().find("Dead Line ran 30 frames of scene 0"), std::string::npos);
}

TEST_F(HeadlessRunnerTest, SecondsRunAtSixtyFramesPerSecond) {
    auto r = RunDeadline({"--headless", "--seconds", "2", "--dump", dir + "/dump.json"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Dump()["frame"], 120);
}

// Compares the whole store object, so a missing key and an extra one both fail. 1.5 is exact as a
// float and needs no margin.
TEST_F(HeadlessRunnerTest, TheDumpListsEveryKeyOfTheStoreFileWithItsValue) {
    const std::string store = dir + "/store.db";
    engine::Debug::SetEcho(false);
    // PlayerPrefs is shared by this whole process: it is reset before and after, so that no key of
    // another test gets in or stays behind, and closed before the game opens the file.
    engine::PlayerPrefs::ResetForTests();
    ASSERT_TRUE(engine::PlayerPrefs::Open(store));
    engine::PlayerPrefs::SetInt("currentLevel", 4);
    engine::PlayerPrefs::SetFloat("sensitivity", 1.5f);
    engine::PlayerPrefs::SetString("inputType", "KeyboardMouse");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::ResetForTests();

    auto r = RunDeadline({"--headless", "--frames", "1", "--store", store, "--dump", dir + "/dump.json"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Beside the file's own keys, the first start of a desktop stores keyboard and mouse as the input type.
    EXPECT_EQ(Dump()["store"], (Json{{"currentLevel", 4},
                                     {"sensitivity", 1.5},
                                     {"inputType", "KeyboardMouse"},
                                     {"currentInputTypeInputTypeSetup", 1}}));
}

TEST_F(HeadlessRunnerTest, ScenesComeFromTheGivenAssetFolder) {
    auto r = RunDeadline({"--headless", "--assets", apptest::TestAssets(), "--scene", "1", "--frames", "2", "--dump",
                          dir + "/dump.json"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Dump()["scene"], 1);
}

// The test assets hold scenes 0 to 3, so 14 is not among them.
TEST_F(HeadlessRunnerTest, AMissingSceneFailsWithAMessage) {
    auto r = RunDeadline({"--headless", "--assets", apptest::TestAssets(), "--scene", "14", "--frames", "2"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("scene 14 cannot be loaded"), std::string::npos) << r.output;
}

TEST_F(HeadlessRunnerTest, ASceneFileFromOutsideTheAssetsPlaysAsTheGivenSceneWithTheirTemplates) {
    // A scene file that only names a shipped template: it comes from the build's own assets.
    std::string scene = Write("Showcase.json", R"({ "objects": [
        { "name": "Lamp", "template": "props/CeilingLamp" },
        { "name": "Marker", "components": [ { "type": "TextMesh", "text": "showcase" } ] } ] })");
    // --scene gives the number the game reports, --scene-file what is played: the dump says 3 and
    // shows the Marker of the file.
    auto r = RunDeadline({"--headless", "--scene", "3", "--scene-file", scene, "--frames", "2", "--dump", dir + "/dump.json"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Json d = Dump();
    EXPECT_EQ(d["scene"], 3);
    EXPECT_EQ(d["ui"]["Marker"], "showcase");
    // The exit code alone does not tell whether the lamp's template was found, so the log is
    // searched too.
    EXPECT_EQ(d["log"].dump().find("Cannot load"), std::string::npos) << d["log"].dump();

    auto missing = RunDeadline({"--headless", "--scene-file", dir + "/Nowhere.json", "--frames", "2"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("Nowhere.json: cannot be read"), std::string::npos) << missing.output;
}

TEST_F(HeadlessRunnerTest, ScriptedInputOfEveryKindRuns) {
    std::string input = Write("input.json", R"([
        {"t": 0, "key": "w", "down": true},
        {"t": 0.1, "mouseMove": [10, -5]},
        {"t": 0.1, "mouseButton": "left", "down": true},
        {"t": 0.2, "mouseButton": "left", "down": false},
        {"t": 0.2, "gamepad": {"leftStick": [0, 1], "start": true}},
        {"t": 0.3, "touch": {"id": 1, "phase": "began", "pos": [640, 360]}},
        {"t": 0.4, "touch": {"id": 1, "phase": "ended", "pos": [640, 360]}},
        {"t": 0.5, "key": "w", "down": false}
    ])");
    // The last entry is at 0.5 s of a 1 s run, so the whole script is due before the end, and 60
    // frames show that the run got there.
    auto r = RunDeadline({"--headless", "--touchscreen", "--input", input, "--seconds", "1", "--dump", dir + "/dump.json"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Dump()["frame"], 60);
}

TEST_F(HeadlessRunnerTest, AClickOnAButtonRunsItsSceneCalls) {
    // Test scene 3's New Game button turns on the object "Hint", whose label says "Clicked".
    for (bool click : {false, true}) {
        // The run without the click is the control: if Hint showed there too, seeing it after the
        // click would prove nothing. The click at 0.2 s is due around frame 12 of 20, which leaves
        // frames for the scene to react.
        std::string input = Write("click.json", click ? R"([{"t": 0.2, "click": "PlayButton"}])" : "[]");
        auto r = RunDeadline({"--headless", "--assets", apptest::TestAssets(), "--scene", "3", "--input", input,
                              "--frames", "20", "--dump", dir + "/dump.json"});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        Json ui = Dump()["ui"];
        EXPECT_EQ(ui["PlayLabel"], "New Game");
        EXPECT_EQ(ui.contains("Hint"), click) << ui.dump();
    }
}

// Arguments that must be refused, and a piece of text the message has to contain.
struct BadRun {
    std::vector<std::string> args;
    const char* mention;
};

// Not derived from HeadlessRunnerTest, so it has no temporary folder and its cases cannot write
// files of their own.
class HeadlessRunnerBadArguments : public ::testing::TestWithParam<BadRun> {};

TEST_P(HeadlessRunnerBadArguments, ExitOneWithTheReason) {
    auto r = RunDeadline(GetParam().args);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(GetParam().mention), std::string::npos) << r.output;
    // One line of its own, not the whole usage text after it.
    EXPECT_EQ(r.output.find("usage:"), std::string::npos) << r.output;
    size_t lines = 0;
    // Each search starts one character after the last match, so repeated messages are all counted.
    for (size_t at = r.output.find("deadline: "); at != std::string::npos; at = r.output.find("deadline: ", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << r.output;
}

// At 60 frames a second 71582792 seconds would be 4294967520 frames, 224 past 2^32, a count that
// wraps to a small number in 32 bits; the limit of 86400 s is 5184000 frames. The two scene cases
// expect different ranges, 0 to 15 and 0 to 3, because the range follows the assets in use.
INSTANTIATE_TEST_SUITE_P(Cases, HeadlessRunnerBadArguments,
                         ::testing::Values(BadRun{{"--headless"}, "--headless needs --seconds S or --frames N"},
                                           BadRun{{"--headless", "--frames", "x"}, "'x'"},
                                           BadRun{{"--headless", "--frames", "1", "--fly"}, "unknown argument '--fly'"},
                                           BadRun{{"--headless", "--frames", "1", "--input", "/nonexistent/in.json"},
                                                  "input file /nonexistent/in.json: cannot be read"},
                                           BadRun{{"--headless", "--frames", "1", "--dump", "/nonexistent/d.json"},
                                                  "dump file /nonexistent/d.json: cannot be written"},
                                           BadRun{{"--headless", "--seconds", "1e30"}, "not '1e30'"},
                                           BadRun{{"--headless", "--seconds", "71582792"}, "from 0 to 86400 (24 h)"},
                                           BadRun{{"--headless", "--seconds", "1e10"}, "not '1e10'"},
                                           BadRun{{"--screenshot", "s.png", "--frames", "0"}, "at least one frame"},
                                           BadRun{{"--screenshot", "shot.jpg"}, "name a .png file, not 'shot.jpg'"},
                                           BadRun{{"--headless", "--frames", "1", "--scene", "99"},
                                                  "scene 99 cannot be loaded: it is not in the build, whose scenes are 0 to 15"},
                                           BadRun{{"--headless", "--frames", "1", "--scene", "4", "--assets",
                                                   apptest::TestAssets()},
                                                  "scene 4 cannot be loaded: it is not in the build, whose scenes are 0 to 3"},
                                           BadRun{{"--headless", "--frames", "1", "--assets", "/nonexistent/assets"},
                                                  "asset folder /nonexistent/assets does not exist"}));

TEST_F(HeadlessRunnerTest, AnAssetFolderWithoutScenesSaysSo) {
    // The folder exists but is empty, unlike the missing one among the cases above, and so gets a
    // message of its own.
    auto r = RunDeadline({"--headless", "--frames", "1", "--assets", dir});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("deadline: asset folder " + dir + " has no scenes"), std::string::npos) << r.output;
    // A single newline in the output means that nothing was printed beside the message.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

TEST_F(HeadlessRunnerTest, AnInputFileThatIsNoFileOrHoldsImpossibleValuesGetsOneLine) {
    struct Case {
        const char* text;     // the file's text; null: the input is a folder
        const char* mention;  // after "input file PATH: "
    };
    // Entries are counted from 0. 1e400 is beyond a double, which ends near 1.8e308; 1e39 fits a
    // double but not a float, which ends near 3.4e38; 3e38 still fits a float and must be refused
    // all the same. Where only the entry is given, the wording after it is left open.
    for (Case c : {Case{nullptr, "is a folder, not a file"},
                   Case{R"([{"t": 0, "key": "w", "down": true}, {"t": 1e400, "key": "w", "down": false}])",
                        "entry 1: a number is out of range"},
                   Case{R"([{"t": 0.1, "mouseMove": [1e39, 0]}])", "entry 0 "},
                   Case{R"([{"t": 0.1, "mouseMove": [0, 0]}, {"t": 0.2, "gamepad": {"rightStick": [1e39, 0]}}])",
                        "entry 1 "},
                   Case{R"([{"t": 0.1, "mouseMove": [3e38, 0]}])", "entry 0 "}}) {
        const std::string input = c.text ? Write("input.json", c.text) : dir;
        auto r = RunDeadline({"--headless", "--input", input, "--frames", "10"});
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("deadline: input file " + input + ": " + c.mention), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

TEST_F(HeadlessRunnerTest, TheReadmesClicksNameObjectsOfTheMenu) {
    const std::string readme = apptest::ReadText(std::string(DEADLINE_TEST_DIR) + "/../README.md");
    std::vector<std::string> names;
    const std::string key = "\"click\": \"";
    for (size_t at = readme.find(key); at != std::string::npos; at = readme.find(key, at + 1)) {
        // Takes the text between the end of the key and the next quote, so a README entry that
        // clicks "PlayButton" yields PlayButton.
        const size_t start = at + key.size();
        names.push_back(readme.substr(start, readme.find('"', start) - start));
    }
    // Without a name the loop below would run nothing and the test would pass.
    ASSERT_FALSE(names.empty()) << "the README shows no click";
    for (const std::string& name : names) {
        std::string input = Write("click.json", R"([{"t": 0.5, "click": ")" + name + R"("}])");
        auto r = RunDeadline({"--headless", "--input", input, "--seconds", "1", "--dump", dir + "/dump.json"});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::string log = Dump()["log"].dump();
        // A click that is skipped does not change the exit code, so only the log can tell that a
        // name is out of date.
        EXPECT_EQ(log.find("click on '" + name + "' skipped"), std::string::npos) << log;
    }
}

TEST_F(HeadlessRunnerTest, AMalformedInputFileGetsOneLineNamingTheFileAndTheEntry) {
    std::string input = Write("bad.json", R"([
        {"t": 0, "key": "w", "down": true},
        {"t": 0.5, "key": "jump", "down": true}
    ])");
    auto r = RunDeadline({"--headless", "--input", input, "--frames", "10"});
    EXPECT_EQ(r.exitCode, 1);
    // Entry 1 is the second one, after a valid first entry: the message has to name the one that
    // fails.
    EXPECT_NE(r.output.find("deadline: input file " + input + ": entry 1"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("unknown key \"jump\""), std::string::npos) << r.output;
    // One line, no usage text after it.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

TEST_F(HeadlessRunnerTest, InvalidJsonInTheInputFileIsAnError) {
    // Cut off in the middle of an entry, so the message can name only the file.
    std::string input = Write("broken.json", "[{\"t\": 0, ");
    auto r = RunDeadline({"--headless", "--input", input, "--frames", "10"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("input file " + input + ": not valid JSON"), std::string::npos) << r.output;
}

TEST_F(HeadlessRunnerTest, HelpExitsZero) {
    auto r = RunDeadline({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("--headless"), std::string::npos);
}

#if defined(__linux__)
TEST_F(HeadlessRunnerTest, WithoutADisplayTheGameSaysSoAndPointsToTheHeadlessRunner) {
    // The pairs are environment variables for this run; emptied, they hide the display and any
    // driver choice of the machine the test runs on. Without --headless the game needs a window
    // and has to fail.
    auto r = RunDeadline({"--frames", "1"}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}
#endif

}  // namespace
