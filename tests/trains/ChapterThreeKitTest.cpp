// The chapter-3 props as the levels place them: the sliding wagon, the sound wagon with its
// double mark, the magic place, the star mark and the road mark.
#include <set>

#include "EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "player/stats/PlayerHealth.h"
#include "puzzles/IMagicPlaceLevel.h"
#include "puzzles/MagicPlace.h"
#include "puzzles/WallMarkDouble.h"
#include "puzzles/WallMarkLevel3_3.h"
#include "puzzles/WallMarkSimple.h"
#include "trains/WagonSliding.h"
#include "trains/WagonSound.h"

using namespace engine;

namespace {

class ChapterThreeKitTest : public test::EngineTest {
protected:
    // Returns the shared material, so that tests can compare it by pointer with the wagon's own
    // materials. The template must have a wagon/body child with a MeshRenderer, as neither lookup
    // is checked.
    static Material* BodyPaint(GameObject* wagon) {
        return wagon->transform()->Find("wagon/body")->GetComponent<MeshRenderer>()->sharedMaterial();
    }
};

TEST_F(ChapterThreeKitTest, TheSlidingWagonCrossesTheTrackPaintedForItsRestAndKnocksThePlayer) {
    // Seeded before the template is placed, so the run of slides and pauses repeats and the count
    // of paints at the end doesn't hang on luck.
    Random::InitState(9);
    GameObject* kit = PlaceTemplate("props/SlidingWagon");
    ASSERT_NE(kit, nullptr);
    auto* wagon = kit->GetComponent<WagonSliding>();
    ASSERT_NE(wagon, nullptr);
    ASSERT_TRUE(wagon->materialNormal && wagon->materialFast);
    EXPECT_NE(wagon->materialNormal->color(), wagon->materialFast->color());
    // PlaceTemplate stepped a frame: the first slide is on its way to the left side.
    std::set<Material*> restPaints;
    for (int slide = 0; slide < 12; ++slide) {
        // Waits for the slide count to move on, then for a whole MoveDuration and a little more,
        // so the paint is read with the wagon at rest and not halfway across.
        const int before = wagon->slides();
        while (wagon->slides() == before) Step();
        StepSeconds(WagonSliding::MoveDuration + 0.02f);
        restPaints.insert(BodyPaint(kit));
        EXPECT_EQ(BodyPaint(kit), wagon->nextIsPause() ? wagon->materialNormal.get() : wagon->materialFast.get());
    }
    // The check inside the loop would also pass for a wagon that only ever rested one way; two
    // different paints show that both cases came up in the twelve slides.
    EXPECT_EQ(restPaints.size(), 2u);

    GameObject* body = GameObject::Create("Player");
    body->SetTag("Player");
    auto* health = body->AddComponent<Vesk::PlayerStats::PlayerHealth>();
    // The centre is raised by 1 so that the controller's shape stands on the object's position
    // instead of being centred on it.
    body->AddComponent<CharacterController>()->SetCenter({0, 1, 0});
    body->transform()->SetPosition(kit->transform()->position());
    // The body was moved through its transform, so physics has to be told of the new place before
    // the next steps test for contact.
    Physics::SyncTransforms();
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(health->Health(), 0.0f);
    EXPECT_TRUE(WagonSliding::isGameOver.value);
}

TEST_F(ChapterThreeKitTest, TheSoundWagonIsMarkedWhileTheMarkOnItsSideShowsTheTick) {
    GameObject* kit = PlaceTemplate("props/SoundWagon");
    ASSERT_NE(kit, nullptr);
    auto* wagon = kit->GetComponent<WagonSound>();
    ASSERT_NE(wagon, nullptr);
    // Only the mark is touched from here on and only the wagon is asked, so the test covers the
    // link between the two.
    auto* mark = kit->transform()->Find("wagon/wallMark")->GetComponent<WallMarkDouble>();
    ASSERT_NE(mark, nullptr);
    // Checked first because a missing texture could make the comparisons below match null with
    // null.
    ASSERT_TRUE(mark->texturesTrue && mark->texturesFalse);
    EXPECT_FALSE(wagon->isMarked());
    mark->Interact();
    EXPECT_TRUE(wagon->isMarked());
    EXPECT_EQ(mark->GetComponent<MeshRenderer>()->material()->mainTexture(), mark->texturesTrue.get());
    mark->Interact();
    EXPECT_FALSE(wagon->isMarked());
    EXPECT_EQ(mark->GetComponent<MeshRenderer>()->material()->mainTexture(), mark->texturesFalse.get());
}

// Stands in for the level script: the place reports a step to it, and it answers by lighting the
// aura. The count shows how often the place reported.
class PlaceCounter : public Behaviour, public IMagicPlaceLevel {
public:
    void ActivatePlace(MagicPlace* place) override {
        ++steps;
        place->SetLightAuraActive(true);
    }
    int steps = 0;
};

TEST_F(ChapterThreeKitTest, TheMagicPlaceIsDarkUntilThePlayerStepsOnAndTheLevelLightsIt) {
    // The flag belongs to the class and not to one place, so it is set here before a place exists
    // instead of relying on what it holds.
    MagicPlace::isFirst.value = false;
    // Made before the template, because PlaceTemplate already steps a frame and the place needs a
    // level in the scene by then.
    auto* level = GameObject::Create("Level")->AddComponent<PlaceCounter>();
    GameObject* kit = PlaceTemplate("props/MagicPlace");
    ASSERT_NE(kit, nullptr);
    kit->transform()->SetPosition({5, 0, 5});
    auto* place = kit->GetComponent<MagicPlace>();
    ASSERT_NE(place, nullptr);
    EXPECT_FALSE(place->isLit());
    EXPECT_TRUE(place->auraDark->activeSelf());

    GameObject* body = GameObject::Create("Player");
    body->SetTag("Player");
    body->AddComponent<CharacterController>()->SetCenter({0, 1, 0});
    body->transform()->SetPosition({5, 0, 5});
    Physics::SyncTransforms();
    StepSeconds(0.1f);
    // The player stands on the place for several frames, yet that must count as one step.
    EXPECT_EQ(level->steps, 1);
    EXPECT_TRUE(place->isLit());
    EXPECT_FALSE(place->auraDark->activeSelf());
}

TEST_F(ChapterThreeKitTest, TheStarMarkDrawsOneOfItsStars) {
    GameObject* kit = PlaceTemplate("props/StarMark");
    ASSERT_NE(kit, nullptr);
    auto* star = kit->GetComponent<WallMarkLevel3_3>();
    ASSERT_NE(star, nullptr);
    ASSERT_EQ(star->textures.size(), 5u);
    star->isFirst = false;
    star->Interact();
    const int i = WallMarkLevel3_3::currentStarIndex.value;
    // Guards the cast below: -1 turned into a size_t would index far outside the five textures.
    ASSERT_GE(i, 0);
    EXPECT_EQ(kit->GetComponent<MeshRenderer>()->material()->mainTexture(), star->textures[static_cast<size_t>(i)].get());
}

TEST_F(ChapterThreeKitTest, TheRoadMarkIsPaintedOnce) {
    GameObject* kit = PlaceTemplate("props/RoadMark");
    ASSERT_NE(kit, nullptr);
    auto* mark = kit->GetComponent<WallMarkSimple>();
    ASSERT_NE(mark, nullptr);
    ASSERT_TRUE(mark->textureToDraw);
    mark->Interact();
    EXPECT_TRUE(mark->IsMarked());
    EXPECT_EQ(kit->GetComponent<MeshRenderer>()->material()->mainTexture(), mark->textureToDraw.get());
    // With its collider off the mark can no longer be hit by an aim ray, which is what keeps it
    // from being painted twice.
    EXPECT_FALSE(kit->GetComponent<BoxCollider>()->enabled());
}

}  // namespace
