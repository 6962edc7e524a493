// The sliding course: the row laid out from the spawner on random sides, each wagon crossing the
// track and back, its paint telling how long it rests, the knock that kills the player and stops
// every wagon, and the reminder dialog once per run.
#include <cmath>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "dialog/DialogSequence.h"
#include "dialog/DialogSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "player/stats/PlayerHealth.h"
#include "trains/WagonSliding.h"
#include "trains/WagonSpawner2.h"

using namespace engine;

namespace {

// A wagon template (body renderer, a trigger volume, a slide sound), the player far off the
// track and the dialog system.
class WagonSlidingTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        body = GameObject::Create("Player");
        body->SetTag("Player");
        body->transform()->SetPosition({0, 0, -40});
        health = body->AddComponent<Vesk::PlayerStats::PlayerHealth>();

        normal = Material::Create("Lit", "SlidingNormal");
        fast = Material::Create("Lit", "SlidingFast");
        wagon = Resources::CreateTemplate("TestSlidingWagon");
        // None of these 9s matches a place the row test expects (y 0, z 23 to 95), so a wagon that
        // kept the template's position would fail there. The half turn below differs from
        // identity, so a lost rotation would show too.
        wagon->transform()->SetPosition({9, 9, 9});
        wagon->transform()->SetEulerAngles({0, 180, 0});
        wagon->AddComponent<MeshRenderer>()->SetMaterial(Material::Create("Lit", "Body"));
        auto* volume = wagon->AddComponent<BoxCollider>();
        // Lifted by half its height, the volume spans y 0 to 2.5, so a capsule centred at y 1
        // above the wagon's position lies inside it.
        volume->SetSize({2.6f, 2.5f, 6});
        volume->SetCenter({0, 1.25f, 0});
        volume->SetIsTrigger(true);
        wagon->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* sliding = wagon->AddComponent<WagonSliding>();
        sliding->materialNormal = normal;
        sliding->materialFast = fast;
        auto* sound = wagon->AddComponent<AudioSource>();
        sound->playOnAwake = false;
        sound->clip = AudioClip::CreateSilence("Slide", 0.1f);
    }

    // The row begins with the next Step, not here, so a test can still set wagonsCount on the
    // returned spawner.
    WagonSpawner2* MakeSpawner() {
        auto* spawner = GameObject::Create("Spawner")->AddComponent<WagonSpawner2>();
        spawner->wagonPrefab = wagon;
        return spawner;
    }

    // The default z of 130 lies 35 past the last wagon of a full row (95), so a wagon made by hand
    // stays clear of the spawner's.
    WagonSliding* MakeWagon(float x, float z = 130.0f) {
        return Object::Instantiate(wagon, Vector3(x, 0, z), Quaternion::identity())->GetComponent<WagonSliding>();
    }

    static float X(const WagonSliding* w) { return w->transform()->localPosition().x; }
    // Reads the shared material so that the result can be compared by pointer with normal and
    // fast.
    static Material* Paint(WagonSliding* w) { return w->GetComponent<MeshRenderer>()->sharedMaterial(); }

    GameObject* body = nullptr;
    Vesk::PlayerStats::PlayerHealth* health = nullptr;
    Material* normal = nullptr;
    Material* fast = nullptr;
    GameObject* wagon = nullptr;
};

TEST_F(WagonSlidingTest, TheRowHasTenWagonsEightApartFromZ23KeepingTheTemplatesRotation) {
    Random::InitState(3);
    WagonSpawner2* spawner = MakeSpawner();
    Step();
    EXPECT_EQ(spawner->wagons().size(), 1u);
    // The first wagon came with the Step above, so these 2.1 s cover the other nine. Their x is
    // left unchecked, since the earlier ones may have slid by now.
    StepSeconds(2.1f);
    const auto& row = spawner->wagons();
    ASSERT_EQ(row.size(), 10u);
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_FLOAT_EQ(row[i]->transform()->position().z, 23.0f + 8.0f * i) << i;
        EXPECT_FLOAT_EQ(row[i]->transform()->position().y, 0.0f) << i;
        // The template's own rotation.
        EXPECT_EQ(row[i]->transform()->rotation(), wagon->transform()->rotation()) << i;
    }
    // Another second shows that the row stops growing; its last wagon stays at 23 + 8 * 9 = 95.
    StepSeconds(1.0f);
    EXPECT_EQ(spawner->wagons().size(), 10u);
    EXPECT_FLOAT_EQ(spawner->LastTrainPosition().z, 95.0f);
}

TEST_F(WagonSlidingTest, TheRowStartsOnBothSidesAtRandom) {
    int left = 0;
    int all = 0;
    for (int seed = 1; seed <= 6; ++seed) {
        Random::InitState(static_cast<unsigned>(seed));
        WagonSpawner2* spawner = MakeSpawner();
        spawner->wagonsCount = 8;
        // Catch every wagon in the frame it was placed, before its first slide.
        for (int frame = 0; frame < 120; ++frame) {
            // Comparing the size around a single Step finds the frame in which a wagon appeared,
            // and back() is then the new one. Two wagons placed in one frame would count once and
            // break the total of 48.
            const size_t before = spawner->wagons().size();
            Step();
            if (spawner->wagons().size() == before) continue;
            const float x = spawner->wagons().back()->transform()->position().x;
            EXPECT_TRUE(std::fabs(std::fabs(x) - 2.1f) < 1e-4f) << x;
            if (x < 0.0f) ++left;
            ++all;
        }
        for (auto& w : spawner->wagons()) Object::DestroyImmediate(w->gameObject());
        Object::DestroyImmediate(spawner->gameObject());
    }
    EXPECT_EQ(all, 48);
    // An even choice puts about 24 of the 48 on the left. The bounds accept 13 to 35, which leaves
    // room for chance but fails a row that strongly favours one side.
    EXPECT_GT(left, 12);
    EXPECT_LT(left, 36);
}

TEST_F(WagonSlidingTest, AWagonAlwaysCrossesToTheOtherSide) {
    struct Case {
        float startX;
        std::vector<float> sides;  // where each slide ends
    };
    const std::vector<Case> cases{
        {2.1f, {-2.1f, 2.1f, -2.1f, 2.1f, -2.1f}},
        {-2.1f, {2.1f, -2.1f, 2.1f, -2.1f}},
        // From anywhere off the left side it goes left first.
        {0.4f, {-2.1f, 2.1f, -2.1f}},
    };
    Random::InitState(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startX);
        WagonSliding* w = MakeWagon(c.startX);
        for (size_t i = 0; i < c.sides.size(); ++i) {
            // The count goes up as a slide starts, so the loop ends at the beginning of one. The
            // 0.22 s stepped next then end inside the rest, which lasts at least 0.5 s.
            const int before = w->slides();
            while (w->slides() == before) Step();
            // The slide takes 0.2 s; then the wagon rests on the far side.
            StepSeconds(WagonSliding::MoveDuration + 0.02f);
            EXPECT_FLOAT_EQ(X(w), c.sides[i]) << "slide " << i;
        }
        Object::DestroyImmediate(w->gameObject());
    }
}

TEST_F(WagonSlidingTest, ThePaintAtRestTellsHowSoonTheWagonMovesAgain) {
    Random::InitState(5);
    WagonSliding* w = MakeWagon(2.1f);
    Step();
    int shortRests = 0;
    int longRests = 0;
    float lastStart = 0.0f;
    // Paint seen in the current rest; null means not sampled yet, so a cycle without a sample is
    // not timed.
    Material* restPaint = nullptr;
    int slides = w->slides();
    for (float t = 0.0f; t < 60.0f; t += 1.0f / 60.0f) {
        Step();
        const float now = Time::time();
        if (w->slides() != slides) {
            if (restPaint) {
                // Fast paint: 0.2 s slide + 0.5 s rest; normal paint: 0.2 s + 1.8 s.
                const float expected = restPaint == fast ? 0.7f : 2.0f;
                // The time between two slide starts is a whole cycle, slide and rest together. The
                // tolerance equals three frames of 1/60 s.
                EXPECT_NEAR(now - lastStart, expected, 0.05f);
                (restPaint == fast ? shortRests : longRests)++;
            }
            slides = w->slides();
            lastStart = now;
            restPaint = nullptr;
            // A slide into a short rest is painted fast from its start.
            if (!w->nextIsPause()) {
                EXPECT_EQ(Paint(w), fast);
            }
        } else if (now - lastStart > WagonSliding::MoveDuration + 0.05f && !restPaint) {
            // Taken once per rest, just after 0.25 s: the slide is over at 0.2 s, and even a short
            // cycle lasts until 0.7 s.
            restPaint = Paint(w);
            EXPECT_TRUE(restPaint == fast || restPaint == normal);
            EXPECT_EQ(restPaint == normal, w->nextIsPause());
        }
    }
    // About three rests in ten are long.
    const int rests = shortRests + longRests;
    // With three long rests in ten, a cycle averages 0.7 * 0.7 + 0.3 * 2.0 = 1.09 s, about 55 in
    // the minute. If all were long there would be only about 30.
    EXPECT_GT(rests, 30);
    // For 55 rests the integer divisions give 5 and 27, so 6 to 26 long ones pass, around an
    // expected 16.
    EXPECT_GT(longRests, rests / 10);
    EXPECT_LT(longRests, rests / 2);
}

TEST_F(WagonSlidingTest, AHitKnocksThePlayerAsideKillsHimAndNoWagonSlidesAgain) {
    struct Case {
        float wagonX;
        float push;  // along world x
    };
    // The push points from the wagon's side across the track. The player and the static game-over
    // flag outlast a pass, so the second case has to start from what the first one left.
    for (const Case& c : std::vector<Case>{{2.1f, -5.0f}, {-2.1f, 5.0f}}) {
        SCOPED_TRACE(c.wagonX);
        Random::InitState(2);
        // A fresh course: the row, then the player's capsule in the first wagon.
        WagonSpawner2* spawner = MakeSpawner();
        spawner->wagonsCount = 4;
        StepSeconds(1.0f);
        // A copy of the list, kept for the slide counts and the clean-up below.
        auto row = spawner->wagons();
        ASSERT_EQ(row.size(), 4u);
        // A wagon off the row's end, held on its side: its first slide is undone at once.
        WagonSliding* hitter = MakeWagon(c.wagonX);
        Step();
        // The tween must go first, or it would carry the wagon off again after the position is put
        // back.
        Tween::Kill(hitter->transform());
        hitter->transform()->SetLocalPosition({c.wagonX, 0, 130});

        // After the first case the player is at 0 health; without this the second could not show
        // that its own hit killed him.
        health->SetHeal(100.0f);
        auto* capsule = body->GetComponent<CharacterController>();
        if (!capsule) capsule = body->AddComponent<CharacterController>();
        capsule->SetCenter({0, 1, 0});
        body->transform()->SetPosition({c.wagonX, 0, 130});
        // Hands the moved transform to the physics, so that the overlap is seen in the frames
        // stepped next.
        Physics::SyncTransforms();
        StepSeconds(0.1f);
        EXPECT_TRUE(WagonSliding::isGameOver.value);
        EXPECT_FLOAT_EQ(health->Health(), 0.0f);
        StepSeconds(0.5f);
        // The push adds to the place of the hit: from 2.1 the player ends at 2.1 - 5 = -2.9, and
        // from -2.1 at 2.9.
        EXPECT_NEAR(body->transform()->position().x, c.wagonX + c.push, 0.01f);

        // Each wagon finishes the cycle it is in (at most 2 s) and starts no other.
        StepSeconds(2.1f);
        std::vector<int> counts;
        for (auto& w : row) counts.push_back(w->slides());
        // The hitter goes in last, so counts[i] still matches row[i] and back() is the hitter's.
        counts.push_back(hitter->slides());
        // Three times the longest cycle, so a wagon that was still running would add at least one
        // slide.
        StepSeconds(6.0f);
        for (size_t i = 0; i < row.size(); ++i) EXPECT_EQ(row[i]->slides(), counts[i]) << i;
        EXPECT_EQ(hitter->slides(), counts.back());

        // Takes the player out of the track before the next case lays its row, so that its hit
        // comes from its own hitter.
        body->transform()->SetPosition({0, 0, -40});
        Physics::SyncTransforms();
        for (auto& w : row) Object::DestroyImmediate(w->gameObject());
        Object::DestroyImmediate(hitter->gameObject());
        Object::DestroyImmediate(spawner->gameObject());
        Step();
    }
}

TEST_F(WagonSlidingTest, ANewCourseSlidesAgainAfterAnEarlierAttemptEndedInAKnock) {
    // The flag is static and outlives a scene, so it is set here as a knock would leave it. The
    // new course has to clear it, or its wagons would not slide.
    WagonSliding::isGameOver.value = true;
    WagonSpawner2* spawner = MakeSpawner();
    // The row is complete within 2.1 s, which leaves the last wagon time for its first slide.
    StepSeconds(3.0f);
    ASSERT_EQ(spawner->wagons().size(), 10u);
    EXPECT_FALSE(WagonSliding::isGameOver.value);
    for (auto& w : spawner->wagons()) EXPECT_GT(w->slides(), 0);
}

TEST_F(WagonSlidingTest, TheSayAgainDialogPlaysOncePerRun) {
    auto* dialogs = GameObject::Create("Dialogs")->AddComponent<DialogSystem>();
    dialogs->audioSource = dialogs->gameObject()->AddComponent<AudioSource>();
    dialogs->subtitleText = GameObject::Create("Subtitle")->AddComponent<Text>();
    dialogs->playerCamera = GameObject::Create("Eye", body->transform())->AddComponent<Camera>();
    if (!dialogs->GetDialogFirstPhraseText(DialogType::C2_Level2_Start).size()) {
        auto* sequence = new DialogSequence();
        Resources::Adopt(sequence);
        sequence->dialogType = DialogType::C2_Level2_Start;
        DialogPhrase phrase;
        phrase.subtitle = "Again";
        phrase.audioClip = AudioClip::CreateSilence("Again", 0.5f);
        sequence->phrases.push_back(phrase);
        dialogs->dialogSequences().emplace_back(sequence);
    }
    WagonSpawner2* spawner = MakeSpawner();
    spawner->wagonsCount = 1;
    Step();
    // Counts are compared with this one, so dialogs queued earlier do not matter.
    const size_t before = dialogs->queuedCount();
    spawner->SayAgain();
    EXPECT_TRUE(WagonSpawner2::againSaid());
    ASSERT_EQ(dialogs->queuedCount(), before + 1);
    Step();
    ASSERT_NE(dialogs->currentSequence(), nullptr);
    EXPECT_EQ(dialogs->currentSequence()->dialogType, DialogType::C2_Level2_Start);
    // Read afresh, because the Step above started the dialog and may have changed the queue.
    const size_t after = dialogs->queuedCount();
    spawner->SayAgain();
    // A second spawner stays silent too: the said-already state belongs to the class, not to one
    // spawner.
    MakeSpawner()->SayAgain();
    EXPECT_EQ(dialogs->queuedCount(), after);
}

}  // namespace
