/*
 * Checks how a held stick becomes menu steps: one at once, then repeats after a delay at a fixed
 * rate. Hold feeds the same stick to a NavigationRepeat frame by frame and lists the frames that
 * gave a step. The timing state lives in the repeat object, so successive Hold calls on one object
 * form a single timeline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/NavigationRepeat.h"

using namespace engine;

namespace {

// Times in eighths of a second and repeats of a quarter, so every sum is exact.
constexpr float kFrame = 0.125f;

// The steps of `frames` frames with the same stick held, as "frame:direction".
std::vector<std::string> Hold(NavigationRepeat& repeat, Vector2 move, int frames, int firstFrame = 0) {
    std::vector<std::string> steps;
    // firstFrame shifts only the labels; the repeat object keeps its own time between calls.
    for (int f = firstFrame; f < firstFrame + frames; ++f) {
        const MoveDirection d = repeat.Update(move, kFrame);
        if (d == MoveDirection::None) continue;
        std::string step = std::to_string(f);
        step.append(":").append(EnumName(d));
        steps.push_back(step);
    }
    return steps;
}

// The delay is 4 frames of kFrame and the rate is 2, so a stick held from frame 0 steps at 0, 4, 6
// and 8.
NavigationRepeat Repeat() {
    NavigationRepeat r;
    r.repeatDelay = 0.5f;
    r.repeatRate = 0.25f;
    return r;
}

TEST(NavigationRepeatTest, AHeldStickStepsOnceThenRepeatsAfterTheDelayAtTheRate) {
    struct Case {
        const char* name;
        Vector2 move;
        std::vector<std::string> steps;  // over 10 frames (1.25 s)
    };
    const std::vector<Case> cases = {
        {"down", {0, -1}, {"0:Down", "4:Down", "6:Down", "8:Down"}},
        {"mostly right", {0.9f, 0.3f}, {"0:Right", "4:Right", "6:Right", "8:Right"}},
        {"left", {-1, 0}, {"0:Left", "4:Left", "6:Left", "8:Left"}},
        {"a diagonal counts as vertical", {0.7f, 0.7f}, {"0:Up", "4:Up", "6:Up", "8:Up"}},
        {"inside the dead zone", {0.5f, 0.2f}, {}},
        {"at rest", {0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavigationRepeat repeat = Repeat();
        EXPECT_EQ(Hold(repeat, c.move, 10), c.steps);
    }
}

TEST(NavigationRepeatTest, LettingGoOrTurningStepsAtOnceAndStartsTheDelayAgain) {
    NavigationRepeat repeat = Repeat();
    EXPECT_EQ(Hold(repeat, {0, -1}, 3), (std::vector<std::string>{"0:Down"}));
    // Turned without letting go: a step at once, the next after a full delay.
    EXPECT_EQ(Hold(repeat, {1, 0}, 5, 3), (std::vector<std::string>{"3:Right", "7:Right"}));
    EXPECT_EQ(Hold(repeat, {0, 0}, 2, 8), std::vector<std::string>{});
    EXPECT_EQ(Hold(repeat, {1, 0}, 2, 10), (std::vector<std::string>{"10:Right"}));
    // Held since frame 10, the stick would next step at frame 14; after Reset the same direction
    // counts as a new press.
    repeat.Reset();
    EXPECT_EQ(Hold(repeat, {1, 0}, 1, 12), (std::vector<std::string>{"12:Right"}));
}

TEST(NavigationRepeatTest, ALongFrameGivesOneStepNotACatchUp) {
    NavigationRepeat repeat = Repeat();
    EXPECT_EQ(repeat.Update({0, 1}, kFrame), MoveDirection::Up);
    // Two seconds span several repeats, yet one step comes out and the wait restarts here: 0.125 s
    // later is too early, 0.25 s later steps again.
    EXPECT_EQ(repeat.Update({0, 1}, 2.0f), MoveDirection::Up);
    EXPECT_EQ(repeat.Update({0, 1}, kFrame), MoveDirection::None);
    EXPECT_EQ(repeat.Update({0, 1}, kFrame), MoveDirection::Up);
}

}  // namespace
