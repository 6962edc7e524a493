// The tunnel's ghost glides straight ahead; near the player it turns ghostly, and a little
// farther out its sound starts, each once.
#include "EngineTest.h"
#include "characters/Ghost.h"
#include "interaction/PlayerController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

using namespace engine;

namespace {

class GhostTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* body = GameObject::Create("Player");
        body->SetTag("Player");
        player = body->AddComponent<PlayerController>();
    }
    // A ghost at `position` gliding along +x.
    Ghost* Make(Vector3 position) {
        GameObject* go = GameObject::Create("Ghost");
        go->transform()->SetPosition(position);
        // A quarter turn about y takes the forward axis from +z to +x, so the glide changes x
        // alone and the tests can check z for drift.
        go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterials({Material::Create("Lit", "Sheet")});
        renderer->sharedMaterial()->SetColor("_BaseColor", Color::white());
        auto* ghost = go->AddComponent<Ghost>();
        ghost->renderers = {renderer};
        ghost->ghostColor = {0.5f, 0.8f, 1.0f, 0.4f};
        ghost->distance = 3;
        ghost->distanceSound = 6;
        ghost->speed = 2;
        ghost->ghostSound = go->AddComponent<AudioSource>();
        // Silent at creation, so a playing source later can only mean that the ghost started it.
        ghost->ghostSound->playOnAwake = false;
        // The clip is longer than the 10 s the hearing test runs, so isPlaying still holds at its
        // end.
        ghost->ghostSound->clip = AudioClip::CreateSilence("Moan", 30.0f);
        return ghost;
    }
    static Color ColorOf(Ghost* ghost) { return ghost->renderers[0]->material()->GetColor("_BaseColor"); }

    PlayerController* player = nullptr;
};

TEST_F(GhostTest, ItGlidesAlongItsForwardAtItsSpeed) {
    Ghost* ghost = Make({-20, 0, 30});
    // 1.5 s at speed 2 is 3 units, from x = -20 to -17. At z = 30 the player is out of both
    // distances.
    StepSeconds(1.5f);
    EXPECT_NEAR(ghost->transform()->position().x, -17.0f, 0.05f);
    EXPECT_NEAR(ghost->transform()->position().z, 30.0f, 0.01f);
}

TEST_F(GhostTest, PassingWithinHearingButNotWithinReachItSoundsAndKeepsItsColours) {
    // Its path runs 4.5 from the player: inside distanceSound (6), outside distance (3).
    Ghost* ghost = Make({-10, 0, 4.5f});
    // 20 units of travel, x = -10 to 10, so the ghost passes its closest point at x = 0 and leaves
    // hearing again before the checks.
    StepSeconds(10.0f);
    EXPECT_TRUE(ghost->soundPlayed);
    EXPECT_TRUE(ghost->ghostSound->isPlaying());
    EXPECT_FALSE(ghost->setAsGhost);
    EXPECT_EQ(ColorOf(ghost), Color::white());
}

TEST_F(GhostTest, NearThePlayerItTurnsGhostlyOverHalfASecondOnce) {
    Ghost* ghost = Make({-10, 0, 1});
    bool sawHalfway = false;
    // With z = 1 the distance falls to 3 at about x = -2.8, roughly 3.6 s in. The 600 frames only
    // bound the wait if the change never comes.
    for (int i = 0; i < 600 && !ghost->setAsGhost; ++i) Step();
    ASSERT_TRUE(ghost->setAsGhost);
    EXPECT_TRUE(ghost->soundPlayed);
    StepSeconds(0.25f);
    Color mid = ColorOf(ghost);
    // Red fades from 1 to 0.5, so a value strictly between the two proves a gradual change and not
    // a jump.
    sawHalfway = mid.r < 1.0f && mid.r > 0.5f;
    EXPECT_TRUE(sawHalfway) << mid.r;
    // 0.25 + 0.3 s passes the half second, so the colour must have landed exactly on ghostColor.
    StepSeconds(0.3f);
    EXPECT_EQ(ColorOf(ghost), Color(0.5f, 0.8f, 1.0f, 0.4f));
    // Gone past and away: it stays ghostly and keeps gliding.
    float x = ghost->transform()->position().x;
    StepSeconds(5.0f);
    EXPECT_TRUE(ghost->setAsGhost);
    // 5 s at speed 2 is 10 units; asking for 9 leaves room for frame rounding.
    EXPECT_GT(ghost->transform()->position().x, x + 9.0f);
}

TEST_F(GhostTest, WithoutAPlayerItOnlyGlides) {
    // Destroyed before the ghost exists, so the ghost can never find a player. It then starts on
    // the very spot where he stood, inside both distances.
    Object::DestroyImmediate(player->gameObject());
    Ghost* ghost = Make({0, 0, 0});
    StepSeconds(1.0f);
    EXPECT_FALSE(ghost->setAsGhost);
    EXPECT_FALSE(ghost->soundPlayed);
    EXPECT_NEAR(ghost->transform()->position().x, 2.0f, 0.05f);
}

}  // namespace
