/*
 * Checks what outlives a restart of the engine and what starts afresh, and how frames relate to
 * fixed steps. Saved preferences come back, while run statics, the clock and the random sequence
 * return to their starting state. The other tests step a running engine or make requests to it and
 * read back the result.
 */
#include "EngineTest.h"
#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/math/Random.h"
#include "platform/store/PlayerPrefs.h"

using namespace engine;

namespace {

using EngineRunTest = test::EngineTest;

// Lives at namespace scope, outside the engine, so a plain int would keep its 3 across the
// restart; the wrapper goes back to the 0 given here.
engine::RunStatic<int> s_levelsVisited{0};

TEST_F(EngineRunTest, StoreSurvivesARestartOfTheEngine) {
    PlayerPrefs::SetInt("currentLevel", 7);
    PlayerPrefs::SetString("name", "Vesk");
    PlayerPrefs::Save();
    RestartEngine();
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Vesk");
}

TEST_F(EngineRunTest, ANewRunResetsRunStaticsTimeAndSeed) {
    s_levelsVisited.value = 3;
    Step(10);
    // The ten frames before it draw no random numbers, so this is the first of the run, like the
    // one drawn after the restart.
    float first = Random::value();
    RestartEngine();
    EXPECT_EQ(s_levelsVisited.value, 0);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    EXPECT_FLOAT_EQ(Random::value(), first);  // same seed, same numbers
}

TEST_F(EngineRunTest, FixedStepsFollowGameTime) {
    struct Counter : Behaviour {
        int fixed = 0;
        int frames = 0;
        void FixedUpdate() override { ++fixed; }
        void Update() override { ++frames; }
    };
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    Step(60);  // one second: fifty steps of 0.02 s
    EXPECT_EQ(c->frames, 60);
    EXPECT_EQ(c->fixed, 50);
    // With game time stopped no fixed step comes due, but the 30 frames still call Update: 60 + 30
    // = 90.
    Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_EQ(c->fixed, 50);
    EXPECT_EQ(c->frames, 90);
}

TEST_F(EngineRunTest, ApplicationRequestsAreRecorded) {
    Application::OpenURL("https://example.invalid/game");
    EXPECT_EQ(Application::lastOpenedURL(), "https://example.invalid/game");
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
    // Notes the request and returns; the engine is still there for the checks below.
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
}

}  // namespace
