/*
 * Checks the debug tools for skipping, restarting and wiping progress, reached through panel
 * buttons, a hidden tap code or keyboard shortcuts. The base fixture registers empty scenes, so a
 * test can tell where a shortcut led by the active build index and the stored level. Scene changes
 * run through a transition and must be given time before the result is read. The tap tests feed a
 * touchscreen and watch the debug mode, the panel and the digits collected; the keyboard tests
 * press keys with and without the right shift.
 */
#include <string>
#include <vector>

#include "EngineTest.h"
#include "core/DebugInput.h"
#include "core/DebugManager.h"
#include "core/DebugUI.h"
#include "core/SaveManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Touchscreen.h"
#include "platform/store/PlayerPrefs.h"

using namespace engine;

namespace {

// The menu and levels 1 to 6, enough to cross a chapter's end.
class DebugShortcutsTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        for (int i = 0; i <= 6; ++i) SceneManager::RegisterScene(i, "Scene" + std::to_string(i), [] {});
    }
    static int ActiveScene() { return SceneManager::GetActiveScene().buildIndex; }
    // Buttons and shortcuts do not change the scene at once; 1.5 s covers the transition, and
    // checks made earlier would still see the old scene.
    void RunTransition() { StepSeconds(1.5f); }
    DebugUI* MakeDebugUI() { return GameObject::Create("DebugPanel")->AddComponent<DebugUI>(); }
    static void SetChapters(bool c1, bool c2, bool c3) {
        SaveManager::SetIsChapter1Done(c1);
        SaveManager::SetIsChapter2Done(c2);
        SaveManager::SetIsChapter3Done(c3);
    }
};

// The stored level and the three done flags before a skip, and the flags expected after it.
struct SkipCase {
    const char* name;
    int storedLevel;
    bool done[3];       // before
    bool doneAfter[3];  // after
};

class DebugLevelSkipTest : public DebugShortcutsTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(DebugLevelSkipTest, AtAChaptersEndMarksOneChapterAndReturnsToTheMenu) {
    const SkipCase& c = GetParam();
    // Each case stands in scene 5, a chapter's last level; only the stored level and the flags
    // differ.
    ASSERT_TRUE(SceneManager::LoadSceneNow(5));
    SaveManager::SetCurrentLevelNumber(c.storedLevel);
    SetChapters(c.done[0], c.done[1], c.done[2]);
    MakeDebugUI()->NextLevel();
    RunTransition();
    EXPECT_EQ(ActiveScene(), 0);
    EXPECT_EQ(SaveManager::isChapter1Done(), c.doneAfter[0]);
    EXPECT_EQ(SaveManager::isChapter2Done(), c.doneAfter[1]);
    EXPECT_EQ(SaveManager::isChapter3Done(), c.doneAfter[2]);
    // Skipping at a chapter's end leaves the stored level as it was, unlike a skip inside a
    // chapter, which moves it on.
    EXPECT_EQ(SaveManager::currentLevelNumber(), c.storedLevel);
    EXPECT_TRUE(test::Logged("Current level number: " + std::to_string(c.storedLevel)));
}

// The chapter marked is the first one not yet done, whatever the stored level: at level 15 with
// only chapter 2 missing, chapter 2 is marked. When all are done, nothing changes but the scene.
INSTANTIATE_TEST_SUITE_P(Cases, DebugLevelSkipTest,
                         ::testing::Values(SkipCase{"Level5NothingDone", 5, {false, false, false}, {true, false, false}},
                                           SkipCase{"Level0NothingDone", 0, {false, false, false}, {true, false, false}},
                                           SkipCase{"Level10Chapter1Done", 10, {true, false, false}, {true, true, false}},
                                           SkipCase{"OnlyChapter2Missing", 15, {true, false, true}, {true, true, true}},
                                           SkipCase{"AllDone", 15, {true, true, true}, {true, true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DebugShortcutsTest, DebugLevelSkipInsideAChapterCompletesTheLevel) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(3));
    SaveManager::SetCurrentLevelNumber(3);
    MakeDebugUI()->NextLevel();
    RunTransition();
    // Level 3 leads to 4 both on screen and in the store, and no chapter is marked because 3 is
    // not a chapter's last level.
    EXPECT_EQ(ActiveScene(), 4);
    EXPECT_EQ(SaveManager::currentLevelNumber(), 4);
    EXPECT_FALSE(SaveManager::isChapter1Done());
}

TEST_F(DebugShortcutsTest, RestartAndMenuButtons) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(4));
    SaveManager::SetCurrentLevelNumber(4);
    DebugUI* ui = MakeDebugUI();
    ui->RestartLevel();
    RunTransition();
    EXPECT_EQ(ActiveScene(), 4);
    EXPECT_EQ(SaveManager::currentLevelNumber(), 4);
    // The restart loaded the scene anew and took the first panel with it, so ui must not be used
    // here and a new one is made.
    MakeDebugUI()->Menu();
    RunTransition();
    EXPECT_EQ(ActiveScene(), 0);
}

TEST_F(DebugShortcutsTest, ClearPrefsDeletesEveryKeyAndQuits) {
    SaveManager::SetCurrentLevelNumber(9);
    PlayerPrefs::SetFloat("Sensitivity", 2.0f);
    MakeDebugUI()->ClearPrefs();
    EXPECT_FALSE(PlayerPrefs::HasKey("currentLevel"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Sensitivity"));
    EXPECT_TRUE(Application::quitRequested());
}

// ---- hidden tap code ----

class DebugTapCodeTest : public DebugShortcutsTest {
protected:
    void SetUp() override {
        DebugShortcutsTest::SetUp();
        screen = &InputSystem::AddDevice<Touchscreen>();
        panel = GameObject::Create("Panel");
        GameObject* holder = GameObject::Create("Debug");
        input = holder->AddComponent<DebugInput>();
        input->debugPanel = panel.get();
        // Gives DebugInput its first frame, in which it sets the panel from the stored mode,
        // before any test taps.
        Step();
    }
    // A quick tap in the quarter of the digit (screen 1280 x 720, y up).
    void TapDigit(char digit) {
        // 1 is top left, 2 top right, 3 bottom left and 4 bottom right. The points lie well away
        // from the middle lines, where a tap gives no digit.
        Vector2 at = digit == '1' ? Vector2(100, 600) : digit == '2' ? Vector2(1200, 600) : digit == '3' ? Vector2(100, 100) : Vector2(1200, 100);
        TapAt(at);
    }
    void TapAt(Vector2 at) {
        // Began and Ended go in separate frames, so each tap is seen as a new touch and its first
        // frame adds one digit.
        screen->QueueTouch(1, TouchPhase::Began, at);
        Step();
        screen->QueueTouch(1, TouchPhase::Ended, at);
        Step();
    }
    void Enter(const std::string& digits) {
        for (char d : digits) TapDigit(d);
    }

    Touchscreen* screen = nullptr;
    Ref<GameObject> panel;
    DebugInput* input = nullptr;
};

TEST_F(DebugTapCodeTest, PanelFollowsTheStoredModeOnTheFirstFrame) {
    EXPECT_FALSE(panel->activeSelf());
    SaveManager::SetDebugMode(true);
    GameObject* other = GameObject::Create("Other");
    // The first DebugInput has already had its first frame and would not look at the stored mode
    // again, so a second one is made to read it.
    DebugInput* second = other->AddComponent<DebugInput>();
    second->debugPanel = panel.get();
    Step();
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(DebugTapCodeTest, CodeAnywhereInTheTapsFlipsDebugModeAndEmptiesTheString) {
    // The first three taps are strays before the code, so it is found at the end of a longer
    // string. The second entry starts from an empty string and switches the mode back off.
    Enter("2143443131");
    EXPECT_TRUE(SaveManager::debugMode());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(input->_codeString, "");
    Enter("3443131");
    EXPECT_FALSE(SaveManager::debugMode());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(DebugTapCodeTest, ANearMissKeepsTheDigitsAndChangesNothing) {
    // Six right digits and a wrong seventh. Nothing is thrown away, so later taps are added after
    // these.
    Enter("344313");
    Enter("2");
    EXPECT_FALSE(SaveManager::debugMode());
    EXPECT_EQ(input->_codeString, "3443132");
}

TEST_F(DebugTapCodeTest, OnlyTheFirstFrameOfTheFirstTouchCounts) {
    // The first touch lands in quarter 3. Its move to quarter 2 and the second finger in quarter 4
    // would each add a digit if they counted, so the string must stay "3".
    screen->QueueTouch(1, TouchPhase::Began, {100, 100});
    Step();
    screen->QueueTouch(1, TouchPhase::Moved, {1200, 600});
    Step();
    // A second finger does not add while the first one stays down.
    screen->QueueTouch(2, TouchPhase::Began, {1200, 100});
    Step();
    EXPECT_EQ(input->_codeString, "3");
}

TEST_F(DebugTapCodeTest, MidLinesAddNothing) {
    // Half of 1280 x 720 is (640, 360). A tap exactly on either line belongs to no quarter, even
    // when the other coordinate is clear.
    TapAt({640, 600});
    TapAt({100, 360});
    TapAt({640, 360});
    EXPECT_EQ(input->_codeString, "");
}

TEST(DebugInputQuadrantTest, DigitsOfTheFourQuarters) {
    struct Case { Vector2 at; const char* digit; };
    // The middle is passed in as (50, 50), so the rule is checked without a screen; the last two
    // points lie on one middle line each.
    for (const Case& c : {Case{{10, 90}, "1"}, Case{{90, 90}, "2"}, Case{{10, 10}, "3"}, Case{{90, 10}, "4"},
                          Case{{50, 90}, ""}, Case{{10, 50}, ""}})
        EXPECT_EQ(DebugInput::QuadrantDigit(c.at, 50, 50), c.digit) << c.at.x << "," << c.at.y;
}

// ---- keyboard shortcuts ----

class DebugManagerTest : public DebugShortcutsTest {
protected:
    void SetUp() override {
        DebugShortcutsTest::SetUp();
        ASSERT_TRUE(SceneManager::LoadSceneNow(2));
        // Added after the load, so it belongs to scene 2 and goes away when that scene is
        // restarted.
        GameObject::Create("Debug")->AddComponent<DebugManager>();
        SaveManager::SetCurrentLevelNumber(2);
        Step();
    }
    // Held keys go down before the main key and come up after it, so they are down in the frame
    // that sees the press. The second step lets the release register, so the next call counts as a
    // new press.
    void Press(std::initializer_list<Key> held, Key key) {
        Keyboard* kb = Keyboard::current();
        for (Key k : held) kb->QueueKey(k, true);
        kb->QueueKey(key, true);
        Step();
        kb->QueueKey(key, false);
        for (Key k : held) kb->QueueKey(k, false);
        Step();
    }
};

TEST_F(DebugManagerTest, RightShiftAndNSkipsTheLevel) {
    // Neither N alone nor N with the left shift may do anything, which the scene still being 2
    // after a full transition shows.
    Press({}, Key::N);
    Press({Key::LeftShift}, Key::N);
    RunTransition();
    EXPECT_EQ(ActiveScene(), 2);
    Press({Key::RightShift}, Key::N);
    RunTransition();
    EXPECT_EQ(ActiveScene(), 3);
    EXPECT_EQ(SaveManager::currentLevelNumber(), 3);
}

TEST_F(DebugManagerTest, RightShiftAndRRestartsTheLevel) {
    // A restart ends in the same scene index, so the index cannot prove a reload. This Ref can: it
    // turns false when the old scene's DebugManager is destroyed.
    Ref<DebugManager> before(Object::FindObjectOfType<DebugManager>());
    Press({}, Key::R);
    RunTransition();
    EXPECT_TRUE(before);
    Press({Key::RightShift}, Key::R);
    RunTransition();
    EXPECT_FALSE(before);
    EXPECT_EQ(ActiveScene(), 2);
    EXPECT_EQ(SaveManager::currentLevelNumber(), 2);
}

TEST_F(DebugManagerTest, WipingTheStoreNeedsRightShiftAndDebugMode) {
    // Tries neither condition, then the shift without debug mode, then debug mode without the
    // shift; the key must survive all three before the full combination wipes it.
    Press({}, Key::Backspace);
    Press({Key::RightShift}, Key::Backspace);
    EXPECT_TRUE(PlayerPrefs::HasKey("currentLevel"));
    SaveManager::SetDebugMode(true);
    Press({}, Key::Backspace);
    EXPECT_TRUE(PlayerPrefs::HasKey("currentLevel"));
    Press({Key::RightShift}, Key::Backspace);
    EXPECT_FALSE(PlayerPrefs::HasKey("currentLevel"));
    // The wipe takes the debug mode's own key too, although that mode was needed to allow it.
    EXPECT_FALSE(PlayerPrefs::HasKey("debugMode"));
    EXPECT_FALSE(Application::quitRequested());  // the game goes on
}

}  // namespace
