/*
 * Checks how a JSON input script turns into a time-ordered list of events, and how a bad one is
 * refused. Parse takes a document already in memory plus the name to put in its messages; Load
 * takes a path and adds the faults that only a file can have. Both return a bool and fill a script
 * and an error text, so the tests look at the events on success and at pieces of the message on
 * failure. The file tests share a fixture that owns one temporary path and removes it afterwards.
 */
#include "platform/runner/InputScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

TEST(InputScript, EveryKindOfEventIsRead) {
    // The entries are already in time order, with equal times in pairs, so e[i] below is entry i
    // of this array.
    const Json doc = Json::parse(R"([
        {"t": 0.5, "key": "leftShift", "down": true},
        {"t": 0.5, "mouseMove": [3, -4.5]},
        {"t": 1, "mouseButton": "right", "down": false},
        {"t": 1, "gamepad": {"leftStick": [0, 1], "buttonSouth": true, "rightTrigger": 0.25}},
        {"t": 2, "touch": {"id": 3, "phase": "moved", "pos": [100, 200]}},
        {"t": 2, "click": "PlayButton"}
    ])");
    InputScript s;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(doc, "in.json", s, error)) << error;
    // An ASSERT, because the lines below index up to e[5] and must not run on a shorter list.
    ASSERT_EQ(s.events.size(), 6u);
    const auto& e = s.events;
    EXPECT_EQ(e[0].kind, ScriptEvent::Kind::Key);
    EXPECT_EQ(e[0].key, Key::LeftShift);
    EXPECT_TRUE(e[0].down);
    EXPECT_EQ(e[1].kind, ScriptEvent::Kind::MouseMove);
    // Exact comparison works here: 3 and -4.5 have exact float values.
    EXPECT_EQ(e[1].vector, Vector2(3, -4.5f));
    EXPECT_EQ(e[2].button, MouseButton::Right);
    EXPECT_FALSE(e[2].down);
    // One gamepad entry stays one event: its three controls are held together in it rather than
    // split into three events.
    ASSERT_EQ(e[3].controls.size(), 3u);
    EXPECT_EQ(e[4].touchId, 3);
    EXPECT_EQ(e[4].phase, TouchPhase::Moved);
    EXPECT_EQ(e[4].vector, Vector2(100, 200));
    EXPECT_EQ(e[5].object, "PlayButton");
    EXPECT_TRUE(s.HasTouches());
}

TEST(InputScript, EventsAreOrderedByTimeKeepingFileOrderAmongEqualTimes) {
    const Json doc = Json::parse(R"([
        {"t": 2, "key": "a", "down": true},
        {"t": 1, "key": "b", "down": true},
        {"t": 2, "key": "c", "down": true},
        {"t": 0, "key": "d", "down": true}
    ])");
    InputScript s;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(doc, "x", s, error)) << error;
    std::vector<Key> keys;
    for (const auto& e : s.events) keys.push_back(e.key);
    // The times 2, 1, 2, 0 sort to d, b, then a and c. The last two tie at 2, so a sort that does
    // not keep equal elements in order could swap them.
    EXPECT_EQ(keys, (std::vector<Key>{Key::D, Key::B, Key::A, Key::C}));
    // The entry field keeps the index in the file, not the sorted place: "a" is third to play but
    // was written first.
    EXPECT_EQ(s.events[2].entry, 0);
}

TEST(InputScript, KeyNamesFollowBindingPaths) {
    for (const char* name : {"w", "space", "leftShift", "leftCtrl", "tab", "rightShift", "digit1", "F3", "escape"}) {
        InputScript s;
        std::string error;
        // Json::array keeps the outer list an array; the inner list becomes an object because each
        // of its elements is a pair starting with a string.
        Json doc = Json::array({{{"t", 0}, {"key", name}, {"down", true}}});
        EXPECT_TRUE(InputScript::Parse(doc, "x", s, error)) << name << ": " << error;
    }
}

struct BadEntry {
    const char* json;     // the whole file
    const char* mention;  // what the message must say besides the file and the entry
};

class InputScriptBad : public ::testing::TestWithParam<BadEntry> {};

TEST_P(InputScriptBad, NamesTheFileTheEntryAndTheFault) {
    InputScript s;
    std::string error;
    // The text itself must be valid JSON, or Json::parse throws before Parse is reached. Syntax
    // faults are therefore tested through Load.
    ASSERT_FALSE(InputScript::Parse(Json::parse(GetParam().json), "script.json", s, error));
    EXPECT_NE(error.find("input file script.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().mention), std::string::npos) << error;
    // A refusal leaves no partial script: in the case with entry 1 being 5, entry 0 is good and
    // still must not show up.
    EXPECT_TRUE(s.events.empty());
}

// Apart from its fault, a case should be well formed, so that its message can only come from the
// check it aims at. Messages quote an entry as the library dumps it, with sorted keys, which is
// why "mouseMove" precedes "t" in the 1e39 case. 1e39 overflows a float, while -3e38 fits one and
// is caught by the pixel range alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptBad,
    ::testing::Values(
        BadEntry{R"({"t": 0})", "JSON array"},
        BadEntry{R"([{"t": 0, "key": "w", "down": true}, 5])", "entry 1 5: an event must be an object"},
        BadEntry{R"([{"key": "w", "down": true}])", "entry 0"},
        BadEntry{R"([{"t": -1, "key": "w", "down": true}])", "'t' must be a number"},
        BadEntry{R"([{"t": "soon", "key": "w", "down": true}])", "'t' must be a number"},
        BadEntry{R"([{"t": 0}])", "needs one of key"},
        BadEntry{R"([{"t": 0, "key": "w", "down": true, "click": "B"}])", "both 'key' and 'click'"},
        BadEntry{R"([{"t": 0, "key": "w", "down": true, "dwon": true}])", "unknown field 'dwon'"},
        BadEntry{R"([{"t": 0, "key": "enterr", "down": true}])", "unknown key \"enterr\""},
        BadEntry{R"([{"t": 0, "key": 7, "down": true}])", "unknown key 7"},
        BadEntry{R"([{"t": 0, "key": "w"}])", "'down': true or false"},
        BadEntry{R"([{"t": 0, "key": "w", "down": 1}])", "'down': true or false"},
        BadEntry{R"([{"t": 0, "mouseMove": [1]}])", "[dx, dy]"},
        BadEntry{R"([{"t": 0, "mouseMove": [1, "x"]}])", "[dx, dy]"},
        BadEntry{R"([{"t": 0, "mouseMove": [1, 2], "down": true}])", "'down' belongs to key and mouseButton"},
        BadEntry{R"([{"t": 0, "mouseButton": "back", "down": true}])", "\"left\", \"right\" or \"middle\""},
        BadEntry{R"([{"t": 0, "gamepad": {}}])", "object of control names"},
        BadEntry{R"([{"t": 0, "gamepad": {"turbo": true}}])", "no control 'turbo'"},
        BadEntry{R"([{"t": 0, "gamepad": {"leftStick": 1}}])", "'leftStick' wants [x, y]"},
        BadEntry{R"([{"t": 0, "gamepad": {"buttonSouth": [1, 0]}}])", "'buttonSouth' wants a number"},
        BadEntry{R"([{"t": 0, "touch": {"phase": "began", "pos": [0, 0]}}])", "integer 'id'"},
        BadEntry{R"([{"t": 0, "touch": {"id": 1, "phase": "pressed", "pos": [0, 0]}}])", "touch 'phase'"},
        BadEntry{R"([{"t": 0, "touch": {"id": 1, "phase": "began"}}])", "'pos': [x, y]"},
        BadEntry{R"([{"t": 0, "click": ""}])", "'click' must name a UI object"},
        // Values no player makes: beyond what a float holds, or beyond any screen, stick or run.
        BadEntry{R"([{"t": 0, "mouseMove": [1e39, 0]}])", "entry 0 {\"mouseMove\":[1e+39,0],\"t\":0}: 'mouseMove'"},
        BadEntry{R"([{"t": 0, "mouseMove": [0, -3e38]}])", "pixels from -100000 to 100000"},
        BadEntry{R"([{"t": 0, "mouseMove": [100001, 0]}])", "'mouseMove' must be [dx, dy]"},
        BadEntry{R"([{"t": 1e39, "key": "w", "down": true}])", "'t' must be a number of seconds from 0 to 86400"},
        BadEntry{R"([{"t": 86401, "key": "w", "down": true}])", "'t' must be a number of seconds from 0 to 86400"},
        BadEntry{R"([{"t": 0, "touch": {"id": 1, "phase": "began", "pos": [1e39, 0]}}])", "'pos': [x, y]"},
        BadEntry{R"([{"t": 0, "touch": {"id": -1, "phase": "began", "pos": [0, 0]}}])", "'id' from 0 to 1000"},
        BadEntry{R"([{"t": 0, "touch": {"id": 10000000000, "phase": "began", "pos": [0, 0]}}])", "'id' from 0 to 1000"},
        BadEntry{R"([{"t": 0, "gamepad": {"leftStick": [1e39, 0]}}])", "'leftStick' wants [x, y], each from -1 to 1"},
        BadEntry{R"([{"t": 0, "gamepad": {"rightStick": [0, 2]}}])", "'rightStick' wants [x, y], each from -1 to 1"},
        BadEntry{R"([{"t": 0, "gamepad": {"rightTrigger": 5}}])", "'rightTrigger' wants a number from -1 to 1"}));

// The ranges include their ends: 86400 and 100000 pass here, while 86401 and 100001 fail above. A
// button also accepts a number, here 0, besides true.
TEST(InputScript, TheLimitsThemselvesAreGoodInput) {
    const Json doc = Json::parse(R"([
        {"t": 86400, "mouseMove": [-100000, 100000]},
        {"t": 0, "touch": {"id": 1000, "phase": "began", "pos": [100000, -100000]}},
        {"t": 0, "gamepad": {"leftStick": [-1, 1], "leftTrigger": 1, "buttonSouth": 0}}
    ])");
    InputScript s;
    std::string error;
    EXPECT_TRUE(InputScript::Parse(doc, "x", s, error)) << error;
}

class InputScriptFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time off each other's file.
        path = (std::filesystem::temp_directory_path() / ("deadline-script-" + std::to_string(::getpid()) + ".json")).string();
    }
    // Tests that never write the file are fine: remove then just returns an error, which is
    // ignored.
    void TearDown() override { std::remove(path.c_str()); }
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // runs. Opening truncates, so a repeated Write replaces the earlier text.
    void Write(const std::string& text) { std::ofstream(path) << text; }
    std::string path;
};

TEST_F(InputScriptFile, LoadsAGoodFile) {
    Write(R"([{"t": 0.1, "key": "space", "down": true}])");
    InputScript s;
    std::string error;
    ASSERT_TRUE(InputScript::Load(path, s, error)) << error;
    EXPECT_EQ(s.events.size(), 1u);
}

TEST_F(InputScriptFile, BrokenJsonIsReportedWithTheFileName) {
    // The array stops after a comma and is never closed.
    Write(R"([{"t": 0.1, "key": "space", "down": true},)");
    InputScript s;
    std::string error;
    ASSERT_FALSE(InputScript::Load(path, s, error));
    EXPECT_NE(error.find("input file " + path + ": not valid JSON"), std::string::npos) << error;
}

TEST_F(InputScriptFile, AFolderIsReportedAsNoFile) {
    InputScript s;
    std::string error;
    const std::string folder = std::filesystem::temp_directory_path().string();
    ASSERT_FALSE(InputScript::Load(folder, s, error));
    EXPECT_EQ(error, "input file " + folder + ": is a folder, not a file");
}

// 1e400 is beyond a double's maximum of about 1.8e308, so the JSON parser itself fails and there
// is no parsed document to take the entry number from.
TEST_F(InputScriptFile, ANumberTooLargeForADoubleIsReportedWithItsEntry) {
    struct Case {
        const char* text;
        const char* mention;
    };
    // Entries count at the top level only: 1e999 sits second in the inner array, yet that array is
    // entry 2. A bare number has no entry, so its message goes straight from the path to the
    // fault.
    for (Case c : {Case{R"([{"t": 0, "key": "w", "down": true}, {"t": 1e400, "key": "w", "down": false}])",
                        ": entry 1: a number is out of range"},
                   Case{R"([{"t": 0, "gamepad": {"leftStick": [0, -1e400]}}])", ": entry 0: a number is out of range"},
                   Case{R"([1, 2, [3, 1e999]])", ": entry 2: a number is out of range"},
                   Case{"1e400", ": a number is out of range"}}) {
        Write(c.text);
        InputScript s;
        std::string error;
        ASSERT_FALSE(InputScript::Load(path, s, error)) << c.text;
        EXPECT_NE(error.find("input file " + path + c.mention), std::string::npos) << error;
        // The parser's own wording must be passed on as well.
        EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
    }
}

TEST_F(InputScriptFile, MissingFileIsReported) {
    InputScript s;
    std::string error;
    ASSERT_FALSE(InputScript::Load(path + ".missing", s, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
