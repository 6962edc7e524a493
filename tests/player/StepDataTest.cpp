/*
 * Checks how a set of step sounds picks its next clip and how sets that share a texture are
 * reported. The selection tests build a set in memory through MakeSet and watch the returned index
 * or clip. The remaining two go through Resources: one loads the Concrete set, the other writes
 * small JSON sets into the temp directory and loads one of them from there.
 */
#include <filesystem>
#include <fstream>
#include <set>

#include "EngineTest.h"
#include "platform/core/Resources.h"
#include "platform/math/Random.h"
#include "player/footsteps/StepData.h"

using namespace engine;
using Vesk::StepData;

namespace {

class StepDataTest : public test::EngineTest {
protected:
    StepData* MakeSet(int clips) {
        auto* set = new StepData();
        Resources::Adopt(set);
        for (int i = 0; i < clips; ++i) set->stepSFX.emplace_back(AudioClip::CreateSilence("Step" + std::to_string(i), 0.1f));
        return set;
    }
};

TEST_F(StepDataTest, NeverTheSameClipTwiceInARowAndNeverTheFirstClipFirst) {
    StepData* set = MakeSet(4);
    std::set<int> seen;
    // Read before the first draw, so the no-repeat check in the loop covers draw 0 as well.
    int previous = set->previousStepIndex;
    for (int i = 0; i < 400; ++i) {
        int r = set->GetNewRandomValue();
        if (i == 0) {
            EXPECT_NE(r, 0);
        }
        EXPECT_NE(r, previous);
        EXPECT_EQ(set->previousStepIndex, r);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 4);
        seen.insert(r);
        previous = r;
    }
    // The checks in the loop would also pass for a picker that only swapped between two clips.
    // This one demands that each of the four turns up within the 400 draws.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(StepDataTest, TwoClipsAlternateStrictly) {
    StepData* set = MakeSet(2);
    // With two clips the no-repeat rule leaves a single candidate, so the order is fixed: i = 0
    // gives clip 1, i = 1 gives clip 0, i = 2 gives clip 1 again.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(set->GetStepSFX(), set->stepSFX[i % 2 == 0 ? 1 : 0].get());
}

TEST_F(StepDataTest, ASingleClipIsAlwaysPlayedAndAnEmptySetPlaysNothing) {
    StepData* one = MakeSet(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(one->GetStepSFX(), one->stepSFX[0].get());
    EXPECT_EQ(MakeSet(0)->GetStepSFX(), nullptr);
}

TEST_F(StepDataTest, ShippedConcreteSetHasItsClips) {
    StepData* set = Resources::Load<StepData>("StepsData/Concrete");
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->stepSFX.size(), 4u);
    for (const auto& clip : set->stepSFX) {
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.1f);
        EXPECT_LT(clip->length(), 0.5f);  // short enough for a step every half unit at a run
    }
}

TEST_F(StepDataTest, TextureSetSkipsEmptyEntriesAndOverlappingSetsAreReported) {
    namespace fs = std::filesystem;
    Resources::Add("Tiles", Texture2D::Create("Tiles", 4, 4));
    Resources::Add("Gravel", Texture2D::Create("Gravel", 4, 4));
    Resources::Add("Wood", Texture2D::Create("Wood", 4, 4));
    fs::create_directories(fs::path(tempDir()) / "StepsData");
    auto write = [&](const char* name, const char* textures) {
        std::ofstream(fs::path(tempDir()) / "StepsData" / name)
            << R"({"type": "StepData", "textures": )" << textures << R"(, "stepSFX": []})";
    };
    write("Station.json", R"(["Tiles", null, "Gravel"])");
    write("Tunnel.json", R"(["Gravel"])");
    write("Cabin.json", R"(["Wood"])");
    Resources::AddSearchPath(tempDir());

    StepData* station = Resources::Load<StepData>("StepsData/Station");
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->GetTextures().size(), 3u);
    // The null entry stays in the list of 3 but not in the hash set, which holds Tiles and Gravel.
    EXPECT_EQ(station->TextureHashSet.size(), 2u);
    // Gravel is in both Station and Tunnel, so that pair is reported. Cabin lists only Wood and
    // shares nothing.
    station->OnValidate();
    EXPECT_TRUE(test::Logged("In (StepsData/Station => StepsData/Tunnel) repeating textures"));
    EXPECT_FALSE(test::Logged("StepsData/Cabin) repeating"));
    EXPECT_FALSE(test::Logged("StepsData/Concrete) repeating"));
}

}  // namespace
