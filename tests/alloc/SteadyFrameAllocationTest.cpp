// A steady frame makes no heap allocation: the menu, and a level's shell (the player rig, its
// UI, lamps, walls and a crate resting on the floor), standing and walking with each kind of
// input, once one whole walk has run. Counted on the game's thread, so nothing else in the
// process can make the count move. The shell stands for every level without tying the test to
// a level's story (a dialog starting is no steady frame); bench/alloc_bench reports every
// shipped scene over the whole process. The two wagon courses (level 7's rising wagons, level
// 12's sliding ones) start tweens, sounds and tints every cycle from the level's start, so they
// run as shipped, over several of their cycles.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "SceneRun.h"

namespace {

using alloccount::InputKind;
using alloccount::Motion;

const std::string kShell = std::string(DEADLINE_TEST_DIR) + "/alloc/scenes/SteadyShell.json";

// Frames counted: two walks, or more where a level's course repeats more slowly.
constexpr int kTwoWalks = 2 * alloccount::kWalkCycleFrames;
// Level 7's wagons rise in 1 s, may wait 1 s and fall in 5 s: eight seconds hold a whole cycle
// of each wagon and the start of the next.
constexpr int kRisingCourse = 8 * 60;
// Level 12's wagons slide across in 0.2 s and rest 0.5 s or 1.8 s: six seconds hold several
// slides of each.
constexpr int kSlidingCourse = 6 * 60;

struct SteadyCase {
    const char* place;
    int scene;
    const std::string* sceneFile;  // null: the shipped scene
    InputKind kind;
    Motion motion;
    int measured = kTwoWalks;
};

void PrintTo(const SteadyCase& c, std::ostream* os) {
    *os << c.place << ", " << alloccount::Name(c.kind) << ", " << alloccount::Name(c.motion);
}

std::string CaseName(const ::testing::TestParamInfo<SteadyCase>& info) {
    return std::string(info.param.place) + "_" + alloccount::Name(info.param.kind) + "_" +
           alloccount::Name(info.param.motion);
}

class SteadyFrameAllocationTest : public ::testing::TestWithParam<SteadyCase> {};

TEST_P(SteadyFrameAllocationTest, ASteadyFrameAllocatesNothing) {
    if (!alloccount::Active()) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    const SteadyCase& c = GetParam();
    // The input starts at 0.5 s; one whole walk after that every buffer has grown.
    constexpr int kWarmup = 30 + 2 * alloccount::kWalkCycleFrames;
    alloccount::SceneRun run;
    std::string error;
    ASSERT_TRUE(run.Begin(c.scene, c.kind, c.motion, kWarmup + c.measured, error, c.sceneFile ? *c.sceneFile : ""))
        << error;
    for (int i = 0; i < kWarmup; ++i) run.Step();
    std::vector<int> framesWithAllocations;
    for (int i = 0; i < c.measured; ++i)
        if (run.CountedStepOnThisThread() > 0) framesWithAllocations.push_back(kWarmup + i);
    EXPECT_EQ(run.activeScene(), c.scene) << "the run left the scene";
    EXPECT_TRUE(framesWithAllocations.empty())
        << framesWithAllocations.size() << " frames allocated, the first is frame " << framesWithAllocations.front()
        << " (DEADLINE_ALLOC_TRACE=1 build/bench/alloc_bench shows where)";
}

std::vector<SteadyCase> Cases() {
    std::vector<SteadyCase> out;
    for (InputKind kind : {InputKind::KeyboardMouse, InputKind::Gamepad, InputKind::Touch})
        for (Motion motion : {Motion::Standing, Motion::Walking}) {
            out.push_back({"Menu", 0, nullptr, kind, motion});
            out.push_back({"LevelShell", 1, &kShell, kind, motion});
            out.push_back({"RisingWagons", 7, nullptr, kind, motion, kRisingCourse});
            out.push_back({"SlidingWagons", 12, nullptr, kind, motion, kSlidingCourse});
        }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Scenes, SteadyFrameAllocationTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
