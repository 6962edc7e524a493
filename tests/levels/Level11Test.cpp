// Level 11, the road, played as a player plays it: from the clear night through the snow, the
// flood and the fog, spraying every stencil on the walls while the sign of each stretch counts
// them, to the door at the end, which opens only when every sign is done. The flood's water
// drowns a player who lingers in it, and the live wire in the snow kills; Restart loads the road
// afresh and keeps the stored level.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "core/SaveManager.h"
#include "interaction/PlayerController.h"
#include "levels/C3_Level1.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"
#include "player/stats/DeathScreen.h"
#include "player/stats/PlayerHealth.h"
#include "puzzles/WallMarkSimple.h"
#include "trains/RainRoadPack.h"
#include "trains/RoadPack.h"

using namespace engine;

namespace {

constexpr int kLevel = 11;
// The door stands across the road at the end of the fog; the trigger before it asks the level.
constexpr float kDoorZ = 86.0f;
constexpr float kDoorCheckZ = 84.8f;

using test::LoggedErrors;

class Level11Test : public test::LevelTest {
protected:
    int LevelNumber() const override { return kLevel; }

    static C3_Level1* Level() { return Object::FindObjectOfType<C3_Level1>(); }
    static RainRoadPack* Flood() { return Object::FindObjectOfType<RainRoadPack>(); }
    static std::string Sign(size_t pack) { return Level()->doneTextMeshses[pack]->text; }
    static bool SignDone(size_t pack) {
        Renderer* plate = Level()->doneRenderers[pack].get();
        return plate->material()->mainTexture() == Level()->doneTexture.get();
    }
    static float DoorLeftYaw() { return Level()->doorLeft->localEulerAngles().y; }

    void WalkTo(Vector3 point, float radius = 0.3f) {
        ASSERT_TRUE(bot.WalkTo(point, radius, 30.0f, Dead)) << point.x << " " << point.z;
        ASSERT_FALSE(Dead()) << point.x << " " << point.z;
    }

    // Walks up to a stencil on the wall and sprays it, as a player reads it off the wall.
    void Spray(WallMarkSimple* mark) {
        const Vector3 at = mark->transform()->position();
        WalkTo({at.x > 0 ? 1.6f : -1.6f, 0, at.z}, 0.25f);
        ASSERT_TRUE(bot.TapAt(at));
        Frame();
        ASSERT_TRUE(mark->IsMarked()) << mark->gameObject()->name();
    }

    // Every stencil of stretch `index`, in the order they come along the road, but `skip` of them.
    void SprayStretch(size_t index, int skip = -1) {
        RoadPack* pack = Level()->roadPacks[index].get();
        const int total = pack->TotalMarksCount();
        for (int k = 0; k < total; ++k) {
            if (k == skip) continue;
            Spray(dynamic_cast<WallMarkSimple*>(pack->marks[static_cast<size_t>(k)].get()));
            if (HasFatalFailure()) return;
            // The sign counts the new stencil at once, and the last one turns it green.
            EXPECT_EQ(Sign(index), std::to_string(pack->InteractedMarksCount()) + " / " + std::to_string(total));
            EXPECT_EQ(SignDone(index), pack->IsAllMarksInteracted());
        }
    }

    // Walks from one stretch into the next: its weather and ambience come in.
    void EnterStretch(const std::string& name, float z) {
        WalkTo({0, 0, z});
        EXPECT_EQ(RoadPack::currentPack(), name);
        bot.WaitUntil([] { return false; }, 1.1f);
        for (RoadPack* pack : Object::FindObjectsOfType<RoadPack>())
            EXPECT_FLOAT_EQ(pack->settings.audioSource->volume, pack->settings.name == name ? 1.0f : 0.0f) << pack->settings.name;
        RoadPack* now = nullptr;
        for (RoadPack* pack : Object::FindObjectsOfType<RoadPack>())
            if (pack->settings.name == name) now = pack;
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(RenderSettings::skybox(), now->settings.skybox.get());
        EXPECT_EQ(RenderSettings::fogColor(), now->settings.fogColor);
    }

    void PlayThrough() {
        // The night at the spawn, the spray in the hand, the signs all at nought.
        ASSERT_NE(Level(), nullptr);
        EXPECT_EQ(RoadPack::currentPack(), "Night");
        auto* player = Object::FindObjectOfType<PlayerController>();
        ASSERT_NE(player->equippedHandItem(), nullptr);
        EXPECT_EQ(player->equippedHandItem()->itemType, ItemType::Spray);
        EXPECT_EQ(Sign(0), "0 / 3");
        EXPECT_EQ(Sign(2), "0 / 2");
        EXPECT_FALSE(SignDone(0));

        SprayStretch(0);
        if (HasFatalFailure()) return;
        EnterStretch("Snow", 23.5f);
        SprayStretch(1);
        if (HasFatalFailure()) return;

        // The flood: the water rises while he is in it, and stops once he is out.
        EnterStretch("Flood", 47.5f);
        EXPECT_TRUE(Flood()->isWaterUp());
        SprayStretch(2);
        if (HasFatalFailure()) return;
        EnterStretch("Fog", 63.5f);
        EXPECT_FALSE(Flood()->isWaterUp());
        const float waterStopped = Flood()->water->transform()->position().y;
        EXPECT_GT(waterStopped, -0.3f);

        // All of the fog but its last stencil: the door stays shut when he comes up to it.
        SprayStretch(3, 2);
        if (HasFatalFailure()) return;
        EXPECT_EQ(Sign(3), "2 / 3");
        WalkTo({0, 0, kDoorCheckZ});
        bot.WaitUntil([] { return false; }, 2.0f);
        EXPECT_FALSE(Level()->isDoorOpened());
        EXPECT_NEAR(DoorLeftYaw(), 0.0f, 0.5f);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel);

        // Back for the last one: the sign goes green, but the door waits for him to come back.
        SprayStretch(3);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(SignDone(3));
        for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(SignDone(i)) << i;
        EXPECT_FALSE(Level()->isDoorOpened());
        WalkTo({0, 0, kDoorCheckZ});
        EXPECT_TRUE(Level()->isDoorOpened());
        ASSERT_TRUE(bot.WaitUntil([] { return std::abs(DoorLeftYaw() - 270.0f) < 1.0f; }, 3.0f)) << DoorLeftYaw();
        EXPECT_EQ(Flood()->water->transform()->position().y, waterStopped);

        WalkTo({0, 0, kDoorZ + 1.0f});
        WalkOntoTheFinish();

        std::set<std::string> distinct(heard.begin(), heard.end());
        EXPECT_EQ(distinct, (std::set<std::string>{"C3_Level1_Puzzle", "C3_Level1_End"}));
        EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
    }

    // The death screen's Restart, as a player clicks it: the road is loaded again.
    void Restart() {
        Ref<C3_Level1> before = Level();
        RestartFromTheDeathScreen();
        EXPECT_FALSE(before);
        ASSERT_NE(Level(), nullptr);
        // A fresh road: the night again, every sign at nought, the flood at its start.
        EXPECT_EQ(RoadPack::currentPack(), "Night");
        EXPECT_EQ(Sign(0), "0 / 3");
        EXPECT_FALSE(SignDone(0));
        EXPECT_FALSE(Flood()->isWaterUp());
        EXPECT_NEAR(Flood()->water->transform()->position().y, -0.3f, 1e-4f);
    }
};

TEST_P(Level11Test, SprayingEveryStencilOfEveryStretchOpensTheDoorAtTheEndOfTheRoad) { PlayThrough(); }

TEST_P(Level11Test, WalkingBackAndForthAcrossABoundaryBringsTheWeatherOfTheStretchHeIsIn) {
    EnterStretch("Night", 20.0f);
    EnterStretch("Snow", 24.0f);
    EnterStretch("Night", 20.0f);
    // Into the gap between the two stretches and back: the night stays, and so does its sound.
    EnterStretch("Night", 22.0f);
    EnterStretch("Night", 20.0f);
    EnterStretch("Snow", 24.0f);
    EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
}

TEST_P(Level11Test, LingeringInTheFloodDrownsHimAndRestartKeepsTheStoredLevel) {
    WalkTo({0, 0, 23.5f});
    WalkTo({0, 0, 47.5f});
    ASSERT_EQ(RoadPack::currentPack(), "Flood");
    WalkTo({0.5f, 0, 54.0f});
    // The water climbs from under the gravel to his chin in about 20 s.
    float waited = 0.0f;
    while (!Dead() && waited < 30.0f) {
        Frame();
        waited += 1.0f / 60.0f;
    }
    ASSERT_TRUE(Dead());
    EXPECT_GT(waited, 14.0f);
    EXPECT_TRUE(Flood()->isGameOver());
    // The water closes over the view.
    bot.WaitUntil([] { return false; }, 0.6f);
    EXPECT_NEAR(Flood()->water->transform()->position().y, Flood()->dieWaterPosY + RainRoadPack::CoverHeight, 0.01f);
    Restart();
}

TEST_P(Level11Test, TheLiveWireInTheSnowKillsAndRestartKeepsTheStoredLevel) {
    WalkTo({-1.6f, 0, 27.0f});
    bot.WalkTo({-1.8f, 0, 41.0f}, 0.3f, 15.0f, Dead);
    ASSERT_TRUE(Dead());
    EXPECT_LT(bot.Feet().z, 40.0f);
    Restart();
}

TEST_P(Level11Test, HoldingForwardFromTheSpawnEndsAtTheShutDoor) {
    EXPECT_FALSE(bot.WalkTo(bot.Feet() + Vector3(0, 0, 100), 0.2f, 45.0f,
                            [] { return Dead() || SceneManager::GetActiveScene().buildIndex != kLevel; }));
    EXPECT_FALSE(Dead());
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel);
    EXPECT_EQ(SaveManager::currentLevelNumber(), kLevel);
    EXPECT_FALSE(Level()->isDoorOpened());
    EXPECT_GT(bot.Feet().z, kDoorZ - 1.0f);
    EXPECT_LT(bot.Feet().z, kDoorZ);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level11Test, ::testing::Values(11, 29, 53), test::SeedName);

// The same road with a gamepad: the right stick turns, the left stick walks, the right trigger
// sprays what the crosshair shows.
LEVEL_TEST_WITH_DEVICE(Level11, Gamepad, APlayerWithAGamepadWalksTheRoadToTheOpenDoor, 29) { PlayThrough(); }

// The same road on a touchscreen, the game's own default.
LEVEL_TEST_WITH_DEVICE(Level11, Touch, APlayerOnATouchscreenWalksTheRoadToTheOpenDoor, 53) { PlayThrough(); }

}  // namespace
