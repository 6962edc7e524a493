// Every program built on the game library starts a run as the game executable does: the
// desktop's first-start input type and the player's part of the run dump.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/Debug.h"
#include "platform/runner/DumpSections.h"
#include "platform/runner/RunSession.h"
#include "platform/store/PlayerPrefs.h"

namespace {

using namespace engine;

struct StartCase {
    bool touchscreen;
    bool storesKeyboardMouse;  // the first start stores KeyboardMouse (1) as the input type
    const char* inputType;     // the player's input type in the dump
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << (c.touchscreen ? "touchscreen" : "desktop"); }

class GameHooksTest : public ::testing::TestWithParam<StartCase> {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        PlayerPrefs::ResetForTests();
    }
    void TearDown() override {
        session.End();
        PlayerPrefs::ResetForTests();
    }
    RunSession session;
};

TEST_P(GameHooksTest, AnInProcessRunOfALevelStartsWithTheGamesInputTypeAndDumpsThePlayer) {
    const StartCase& c = GetParam();
    RunnerOptions options;
    options.headless = true;
    options.seed = 1;
    options.scene = 1;
    options.touchscreen = c.touchscreen;
    std::string error;
    ASSERT_TRUE(session.Begin(options, error)) << error;
    for (int i = 0; i < 3; ++i) session.Step(kRunnerFrameTime);

    const std::string key = "currentInputTypeInputTypeSetup";
    EXPECT_EQ(PlayerPrefs::HasKey(key), c.storesKeyboardMouse);
    if (c.storesKeyboardMouse) {
        EXPECT_EQ(PlayerPrefs::GetInt(key), 1);
    }
    Json dump = BuildRunDump();
    EXPECT_EQ(dump["player"]["inputType"], c.inputType) << dump["player"].dump();
    EXPECT_EQ(dump["player"]["state"], "VeskMovement");
}

INSTANTIATE_TEST_SUITE_P(Desktop, GameHooksTest, ::testing::Values(StartCase{false, true, "KeyboardMouse"}));
INSTANTIATE_TEST_SUITE_P(Touchscreen, GameHooksTest, ::testing::Values(StartCase{true, false, "Mobile"}));

}  // namespace
