/*
 * Runs a RunSession from Begin through Step, and in some tests on to WriteDump, against a tiny
 * scene written to a temporary folder, and checks what game code inside that scene saw. The scene
 * holds an InputRecorder, which copies the state of the input devices into g_seen on every Update;
 * the tests compare that record with the frames and values their input file asks for. g_seen, the
 * platform hook, the preferences, the log and the dump sections are global, so SetUp and TearDown
 * put them back around each test. Options and the input file have to be in place before Run,
 * because Begin takes them in.
 */
#include "platform/runner/RunSession.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touchscreen.h"
#include "platform/runner/DumpSections.h"
#include "platform/runner/PlatformStart.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/core/GameObject.h"

using namespace engine;

namespace {

// What the recorder saw, frame by frame.
struct Seen {
    // Frames count from 1, as Time::frameCount() reports them during Update.
    std::vector<std::pair<int, std::string>> keys;  // frame, "w down" / "w up"
    std::vector<std::pair<int, Vector2>> mouseDeltas;
    Vector2 mousePosition;
    std::vector<int> leftClicks;
    // Starts as true so that a recorder whose Start did not run fails the check that no gamepad
    // was there.
    bool gamepadAtStart = true;
    std::vector<std::pair<int, Vector2>> sticks;
    std::vector<int> southPresses;
    std::vector<std::pair<int, Touch>> touches;
    bool platformStartedBeforeAwake = false;
    std::vector<int> buttonClicks;
    // No frame is numbered -1, so the recorder quits only when a test sets a real frame.
    int quitAtFrame = -1;
};
Seen g_seen;
// Raised by the onPlatformStart hook and kept outside Seen, so that Awake can copy it at its own
// moment and thereby record which of the two came first.
bool g_platformStarted = false;

// Each device is looked up again on every frame and may be null: a gamepad appears only with its
// first event, and a touchscreen only when the options ask for one.
class InputRecorder : public Behaviour {
public:
    void Awake() override { g_seen.platformStartedBeforeAwake = g_platformStarted; }
    void Start() override {
        g_seen.gamepadAtStart = Gamepad::current() != nullptr;
        if (GameObject* play = GameObject::Find("Play"))
            play->GetComponent<Button>()->onClick += [] { g_seen.buttonClicks.push_back(Time::frameCount()); };
    }
    void Update() override {
        // The frame number is the key that ties an observation to the time of an input event: with
        // 60 frames a second, an event at 0.1 s belongs to frame 6.
        const int frame = Time::frameCount();
        if (Keyboard* k = Keyboard::current())
            for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
                const InputControl& c = k->key(static_cast<Key>(i));
                std::string name(Keyboard::KeyName(static_cast<Key>(i)));
                // Two separate checks, down before up, so a key pressed and released within one
                // frame leaves two entries in that order. An else here would lose the release.
                if (c.wasPressedThisFrame()) g_seen.keys.emplace_back(frame, name + " down");
                if (c.wasReleasedThisFrame()) g_seen.keys.emplace_back(frame, name + " up");
            }
        if (Mouse* m = Mouse::current()) {
            // Still frames are left out, so the list holds one entry for each frame with movement.
            // The position below is overwritten every frame and ends up as the last one of the
            // run.
            if (m->delta().ReadVector2() != Vector2::zero()) g_seen.mouseDeltas.emplace_back(frame, m->delta().ReadVector2());
            g_seen.mousePosition = m->position().ReadVector2();
            if (m->leftButton().wasPressedThisFrame()) g_seen.leftClicks.push_back(frame);
        }
        if (Gamepad* g = Gamepad::current()) {
            // Recorded on every frame a gamepad exists, even with the stick at rest, so the first
            // entry tells when the gamepad connected.
            g_seen.sticks.emplace_back(frame, g->leftStick().ReadVector2());
            if (g->buttonSouth().wasPressedThisFrame()) g_seen.southPresses.push_back(frame);
        }
        if (Touchscreen* t = Touchscreen::current())
            for (const Touch& touch : t->touches()) g_seen.touches.emplace_back(frame, touch);
        // Quitting from inside Update means the frame has already begun, and it still counts as
        // run.
        if (frame == g_seen.quitAtFrame) Application::Quit();
    }
};
// Lets the scene file create the recorder by its type name, "InputRecorder".
ENGINE_REGISTER(InputRecorder);

// Gives each test its own folder, options and session. Tests that need a second run build another
// RunSession from the same options.
class RunSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // A random folder name keeps test processes that run at the same time out of each other's
        // files.
        std::random_device rd;
        dir = (fs::temp_directory_path() / ("deadline-session-" + std::to_string(rd()))).string();
        fs::create_directories(dir + "/assets/scenes");
        // The unnamed stream closes at the end of the statement, so the file is complete before a
        // session reads it. The scene holds a button at a known place, two objects both named
        // "Label", an inactive text and a text outside the canvas, which the click and dump tests
        // rely on.
        std::ofstream(dir + "/assets/scenes/00_Recorder.json")
            << R"({ "objects": [
              { "id": "r", "name": "Recorder", "components": [ { "type": "InputRecorder" } ] },
              { "id": "canvas", "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
                "children": [
                  { "id": "play", "name": "Play", "components": [
                      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                        "anchoredPosition": [100, 50], "sizeDelta": [200, 40] },
                      { "type": "Image" }, { "type": "Button" } ],
                    "children": [ { "id": "label", "name": "Label", "components": [
                      { "type": "RectTransform" }, { "type": "Text", "text": "<b>Play</b>" } ] } ] },
                  { "id": "hidden", "name": "Hidden", "active": false, "components": [
                      { "type": "RectTransform" }, { "type": "Text", "text": "secret" } ] },
                  { "id": "twin", "name": "Label", "components": [
                      { "type": "RectTransform" }, { "type": "Text", "text": "second" } ] } ] },
              { "id": "sign", "name": "Sign", "components": [ { "type": "TextMesh", "text": "3 / 5" } ] }
            ] })";
        // Scene 1 exists but does not parse, for the test of a failing start.
        std::ofstream(dir + "/assets/scenes/01_Broken.json") << "{ not json";
        Debug::SetEcho(false);
        // Tests count and search log lines, so lines left by an earlier test must go.
        Debug::ClearLines();
        PlayerPrefs::ResetForTests();
        g_seen = Seen{};
        g_platformStarted = false;
        onPlatformStart = [](bool) { g_platformStarted = true; };
        options.headless = true;
        options.assets = dir + "/assets";
        // 60 frames are one second of game time, enough for the input events up to 0.51 s that the
        // tests play.
        options.frames = 60;
    }
    void TearDown() override {
        // One test installs a lambda that refers to a local variable, so the hook must not outlive
        // the test.
        onPlatformStart = nullptr;
        // Sections stay registered beyond a session. The three names are those the tests register,
        // and they are removed whether or not this test used them.
        UnregisterDumpSection("player");
        UnregisterDumpSection("extra");
        UnregisterDumpSection("broken");
        // Comes before the folder is deleted, since a test may have pointed the preferences at a
        // store file in it.
        PlayerPrefs::ResetForTests();
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Also points the options at the file, so it has to be called before Run.
    void WriteInput(const std::string& json) {
        options.inputFile = dir + "/input.json";
        std::ofstream(options.inputFile) << json;
    }
    // Runs the whole session headless; false with the error.
    bool Run(bool touchscreen = false) {
        std::string error;
        // The argument replaces whatever the options held, so a test asks for a touchscreen
        // through Run(true).
        options.touchscreen = touchscreen;
        if (!session.Begin(options, error)) {
            lastError = error;
            return false;
        }
        while (!session.finished()) session.Step(1.0f / 60.0f);
        // The session is not ended here, so that a test can still read framesRun or write the
        // dump.
        return true;
    }

    std::string dir;
    RunnerOptions options;
    RunSession session;
    // Set only when Begin fails; the tests print it or search it for the reason.
    std::string lastError;
};

TEST_F(RunSessionTest, EventsGoToTheFrameWhoseGameTimeFirstReachesTheirTime) {
    WriteInput(R"([
        {"t": 0, "key": "a", "down": true},
        {"t": 0.1666666, "key": "b", "down": true},
        {"t": 0.5, "key": "c", "down": true},
        {"t": 0.51, "key": "d", "down": true},
        {"t": 0.51, "key": "d", "down": false}
    ])");
    ASSERT_TRUE(Run()) << lastError;
    // Frame n ends at n/60 s: 0 -> frame 1, 10/60 -> frame 10, 0.5 -> frame 30, 0.51 -> frame 31.
    std::vector<std::pair<int, std::string>> expected = {{1, "a down"}, {10, "b down"}, {30, "c down"}, {31, "d down"}};
    // A press and release in the same frame shows as pressed and released in that frame.
    expected.emplace_back(31, "d up");
    // Comparing the whole list also shows that a key held down for the rest of the run counts as
    // pressed in one frame only.
    EXPECT_EQ(g_seen.keys, expected);
}

TEST_F(RunSessionTest, ARunLastsTheAskedFramesOrSeconds) {
    options.frames = 7;
    ASSERT_TRUE(Run());
    EXPECT_EQ(session.framesRun(), 7);
    EXPECT_EQ(Time::frameCount(), 7);
    // Closes the first run before another session takes over the shared clock and scene.
    session.End();

    RunSession second;
    // A frame count of -1 means not given, so the seconds decide: 0.5 s at 60 frames a second is
    // 30 frames.
    options.frames = -1;
    options.seconds = 0.5f;
    std::string error;
    ASSERT_TRUE(second.Begin(options, error)) << error;
    while (!second.finished()) second.Step(1.0f / 60.0f);
    EXPECT_EQ(second.framesRun(), 30);
    // The clock starts anew with the second session; carried over, it would read 7/60 + 0.5, about
    // 0.617.
    EXPECT_NEAR(Time::time(), 0.5f, 1e-4f);
}

TEST_F(RunSessionTest, MouseMovesTheDeltaUpIsPositiveAndThePointerStaysOnScreen) {
    // On this small screen the pointer goes from (100, 50) to (105, 47), and the second move would
    // take it far outside. The position stops at the corner (200, 100), while the delta still
    // reports the full 1000 by 1000.
    options.width = 200;
    options.height = 100;
    WriteInput(R"([
        {"t": 0.1, "mouseMove": [5, -3]},
        {"t": 0.2, "mouseMove": [1000, 1000]},
        {"t": 0.3, "mouseButton": "left", "down": true}
    ])");
    ASSERT_TRUE(Run()) << lastError;
    ASSERT_EQ(g_seen.mouseDeltas.size(), 2u);
    EXPECT_EQ(g_seen.mouseDeltas[0].first, 6);
    EXPECT_EQ(g_seen.mouseDeltas[0].second, Vector2(5, -3));
    EXPECT_EQ(g_seen.mouseDeltas[1].second, Vector2(1000, 1000));
    // The pointer starts in the middle and is held inside the screen.
    EXPECT_EQ(g_seen.mousePosition, Vector2(200, 100));
    EXPECT_EQ(g_seen.leftClicks, std::vector<int>{18});
}

TEST_F(RunSessionTest, TheFirstGamepadEventConnectsAGamepad) {
    // The second event gives the button as the number 0 instead of a boolean; both forms are
    // accepted.
    WriteInput(R"([
        {"t": 0.1, "gamepad": {"leftStick": [0.5, 1], "buttonSouth": true}},
        {"t": 0.2, "gamepad": {"leftStick": [0, 0], "buttonSouth": 0}}
    ])");
    ASSERT_TRUE(Run()) << lastError;
    EXPECT_FALSE(g_seen.gamepadAtStart);
    ASSERT_FALSE(g_seen.sticks.empty());
    // The earliest stick entry is from frame 6, so there was no gamepad in frames 1 to 5.
    EXPECT_EQ(g_seen.sticks.front().first, 6);
    EXPECT_EQ(g_seen.sticks.front().second, Vector2(0.5f, 1));
    EXPECT_EQ(g_seen.sticks.back().second, Vector2(0, 0));
    // The button stays down until frame 12, but only the frame it went down in counts as a press.
    EXPECT_EQ(g_seen.southPresses, std::vector<int>{6});
    // One gamepad for the run, however many events.
    int gamepads = 0;
    for (InputDevice* d : InputSystem::devices()) gamepads += d->type() == InputDeviceType::Gamepad ? 1 : 0;
    EXPECT_EQ(gamepads, 1);
}

TEST_F(RunSessionTest, TouchesReachTheTouchscreenWithTheirPhases) {
    WriteInput(R"([
        {"t": 0.1, "touch": {"id": 4, "phase": "began", "pos": [10, 20]}},
        {"t": 0.2, "touch": {"id": 4, "phase": "moved", "pos": [30, 20]}},
        {"t": 0.3, "touch": {"id": 4, "phase": "ended", "pos": [30, 20]}}
    ])");
    ASSERT_TRUE(Run(true)) << lastError;
    ASSERT_FALSE(g_seen.touches.empty());
    EXPECT_EQ(g_seen.touches.front().first, 6);
    EXPECT_EQ(g_seen.touches.front().second.phase, TouchPhase::Began);
    EXPECT_EQ(g_seen.touches.front().second.position, Vector2(10, 20));
    // The last sighting is frame 18, the frame of the "ended" event; from frame 19 on the touch is
    // gone from the list.
    EXPECT_EQ(g_seen.touches.back().first, 18);
    EXPECT_EQ(g_seen.touches.back().second.phase, TouchPhase::Ended);
    EXPECT_EQ(g_seen.touches.back().second.touchId, 4);
}

TEST_F(RunSessionTest, TouchEventsWithoutATouchscreenAreRefused) {
    // Entries are numbered from 0, so "entry 1" is the touch. The whole file is checked in Begin:
    // the run is refused although the key event before the touch is fine.
    WriteInput(R"([{"t": 0, "key": "w", "down": true}, {"t": 1, "touch": {"id": 0, "phase": "began", "pos": [1, 1]}}])");
    EXPECT_FALSE(Run(false));
    EXPECT_NE(lastError.find("entry 1"), std::string::npos) << lastError;
    EXPECT_NE(lastError.find("--touchscreen"), std::string::npos) << lastError;
}

TEST_F(RunSessionTest, ThePlatformStartsBeforeTheFirstSceneWithTheTouchscreenFlag) {
    for (bool touch : {false, true}) {
        std::vector<bool> calls;
        onPlatformStart = [&](bool hasTouchscreen) {
            g_platformStarted = true;
            calls.push_back(hasTouchscreen);
        };
        // Lowered for each round; otherwise the second round would find it still raised from the
        // first.
        g_platformStarted = false;
        options.frames = 1;
        RunSession s;
        std::string error;
        options.touchscreen = touch;
        // No Step follows, so these checks also show that the hook and Awake both run within
        // Begin.
        ASSERT_TRUE(s.Begin(options, error)) << error;
        // Compares the whole list, so a second call of the hook would fail as well.
        EXPECT_EQ(calls, std::vector<bool>{touch});
        EXPECT_TRUE(g_seen.platformStartedBeforeAwake);
        EXPECT_EQ(Application::isMobilePlatform(), touch);
        EXPECT_EQ(Touchscreen::current() != nullptr, touch);
    }
}

TEST_F(RunSessionTest, AHeadlessRunWithoutAStoreFileLeavesTheSavedStoreAlone) {
    ASSERT_TRUE(Run());
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    session.End();

    options.store = dir + "/store.db";
    RunSession withFile;
    std::string error;
    ASSERT_TRUE(withFile.Begin(options, error)) << error;
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    EXPECT_EQ(PlayerPrefs::file(), options.store);
}

TEST_F(RunSessionTest, TheGameQuittingEndsTheRun) {
    // Set after SetUp has reset the record. The run would last 60 frames if quitting did not cut
    // it short.
    g_seen.quitAtFrame = 5;
    ASSERT_TRUE(Run());
    EXPECT_EQ(session.framesRun(), 5);
}

TEST_F(RunSessionTest, AClickPressesAndReleasesTheMouseOnTheWidgetsCentre) {
    WriteInput(R"([{"t": 0.1, "click": "Play"}])");
    ASSERT_TRUE(Run()) << lastError;
    // The button covers x 100..300, y 50..90: its centre is (200, 70).
    EXPECT_EQ(g_seen.buttonClicks.size(), 1u);
    EXPECT_EQ(g_seen.leftClicks, std::vector<int>{6});
    EXPECT_EQ(g_seen.mousePosition, Vector2(200, 70));
}

TEST_F(RunSessionTest, ClicksOnMissingWidgetsAreLoggedAndSkipped) {
    // "Exit" names nothing in the scene. "Recorder" is an active object but has no RectTransform,
    // so it has no place on the screen to click.
    WriteInput(R"([{"t": 0, "click": "Exit"}, {"t": 0.1, "click": "Exit"}, {"t": 0.2, "click": "Recorder"}])");
    ASSERT_TRUE(Run()) << lastError;
    int missing = 0, notWidgets = 0;
    for (const LogLine& l : Debug::Lines()) {
        // Adds the outcome of each search as 0 or 1. Both misses must be logged, not just the
        // first.
        missing += l.message.find("click on 'Exit' skipped: no active object named 'Exit'") != std::string::npos;
        notWidgets += l.message.find("'Recorder' is not a UI widget") != std::string::npos;
    }
    EXPECT_EQ(missing, 2);
    EXPECT_EQ(notWidgets, 1);
    EXPECT_TRUE(g_seen.buttonClicks.empty());
    EXPECT_TRUE(g_seen.leftClicks.empty());
}

TEST_F(RunSessionTest, TheDumpListsTheActiveLabelsByObjectName) {
    options.frames = 2;
    options.dumpFile = dir + "/dump.json";
    ASSERT_TRUE(Run());
    std::string error;
    ASSERT_TRUE(session.WriteDump(error)) << error;
    Json dump = Json::parse(std::ifstream(options.dumpFile));
    // Equality of the whole object fixes several rules: markup stays in the text, a repeated name
    // gets " #2", a TextMesh counts as a label, and the inactive "secret" is left out.
    EXPECT_EQ(dump["ui"], (Json{{"Label", "<b>Play</b>"}, {"Label #2", "second"}, {"Sign", "3 / 5"}}));
}

TEST_F(RunSessionTest, ASceneThatCannotLoadFailsTheStart) {
    options.scene = 1;
    EXPECT_FALSE(Run());
    EXPECT_NE(lastError.find("scene 1 cannot be loaded"), std::string::npos) << lastError;
    // Scene 9 has no file at all, whereas scene 1 has one that does not parse; both must stop
    // Begin.
    options.scene = 9;
    RunSession other;
    std::string error;
    EXPECT_FALSE(other.Begin(options, error));
}

TEST_F(RunSessionTest, TheDumpHoldsTheRunStateTheStoreTheLogAndRegisteredSections) {
    options.frames = 12;
    options.dumpFile = dir + "/dump.json";
    RegisterDumpSection("extra", [] { return Json{{"answer", 42}}; });
    // A section that throws must not spoil the dump: it becomes null, and the other sections are
    // still written.
    RegisterDumpSection("broken", []() -> Json { throw std::runtime_error("no player"); });
    ASSERT_TRUE(Run());
    // Set after the run has finished, yet expected in the dump, because WriteDump reads the store
    // when it is called.
    PlayerPrefs::SetInt("currentLevel", 3);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetString("name", "Vesk");
    Debug::Log("a developer line");
    std::string error;
    ASSERT_TRUE(session.WriteDump(error)) << error;
    Json dump = Json::parse(std::ifstream(options.dumpFile));
    EXPECT_EQ(dump["frame"], 12);
    EXPECT_NEAR(dump["time"].get<double>(), 0.2, 1e-5);
    EXPECT_EQ(dump["scene"], 0);
    EXPECT_EQ(dump["store"], (Json{{"currentLevel", 3}, {"volume", 0.5}, {"name", "Vesk"}}));
    // With nothing registered under "player", the dump still holds an empty object there.
    EXPECT_EQ(dump["player"], Json::object());
    EXPECT_EQ(dump["extra"]["answer"], 42);
    EXPECT_TRUE(dump["broken"].is_null());
    bool sawLine = false, sawFailure = false;
    for (const Json& line : dump["log"]) {
        sawLine |= line == "a developer line";
        // The failure is found in the log of the same dump, so the log has to be collected after
        // the sections have run.
        sawFailure |= line.get<std::string>().find("dump section 'broken' failed: no player") != std::string::npos;
    }
    EXPECT_TRUE(sawLine);
    EXPECT_TRUE(sawFailure);
}

TEST_F(RunSessionTest, ThePlayerSectionIsTheGamesOnceRegistered) {
    options.frames = 1;
    options.dumpFile = dir + "/dump.json";
    // Takes the place of the empty object the runner writes by default.
    app::RegisterDumpSection("player", [] { return Json{{"health", 100}}; });
    ASSERT_TRUE(Run());
    std::string error;
    ASSERT_TRUE(session.WriteDump(error)) << error;
    Json dump = Json::parse(std::ifstream(options.dumpFile));
    EXPECT_EQ(dump["player"]["health"], 100);
}

TEST_F(RunSessionTest, RunnerSectionNamesCannotBeTaken) {
    for (const char* name : {"frame", "time", "scene", "store", "log"}) {
        // Cleared in each round so that a match can only come from the current name.
        Debug::ClearLines();
        RegisterDumpSection(name, [] { return Json("mine"); });
        EXPECT_TRUE(Debug::Contains(std::string("'") + name + "' is not a section name")) << name;
    }
    options.frames = 1;
    options.dumpFile = dir + "/dump.json";
    ASSERT_TRUE(Run());
    std::string error;
    ASSERT_TRUE(session.WriteDump(error)) << error;
    Json dump = Json::parse(std::ifstream(options.dumpFile));
    // The runner's own value is still there, not "mine", so the refused registration changed
    // nothing.
    EXPECT_EQ(dump["frame"], 1);
    EXPECT_TRUE(dump["store"].is_object());
}

TEST_F(RunSessionTest, ADumpThatCannotBeWrittenIsAnError) {
    options.frames = 1;
    // The missing folder is not created. The run itself succeeds, and the fault shows only when
    // the dump is written.
    options.dumpFile = dir + "/no-such-folder/dump.json";
    ASSERT_TRUE(Run());
    std::string error;
    EXPECT_FALSE(session.WriteDump(error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos);
}

}  // namespace
