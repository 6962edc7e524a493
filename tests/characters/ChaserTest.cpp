// The chasers, on a floor with the level shell's player: an angry one runs at the player slow
// at first and faster each second, turns to them, smashes what stands in its way (but not a
// monster that is awake) and kills on reach; a calm one runs away and is gone.
#include <algorithm>
#include <cmath>
#include <vector>

#include "EngineTest.h"
#include "characters/KeyCharacter.h"
#include "characters/TrixyCharacter.h"
#include "core/SoundManager.h"
#include "interaction/PlayerController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "player/stats/PlayerHealth.h"
#include "trains/WagonEnemy.h"

using namespace engine;

namespace {

// SetUp lays a floor, takes the player from the level shell and lets it settle before a test reads
// PlayerAt. Chasers are then placed relative to the player, so the distances in the tests hold
// wherever the shell puts it.
class ChaserTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* floor = GameObject::Create("Floor");
        // The box is 1 thick, so centring it at -0.5 puts its top at height 0.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({80, 1, 80});
        ASSERT_NE(PlaceTemplate("LevelShell"), nullptr);
        player = Object::FindObjectOfType<PlayerController>();
        ASSERT_NE(player, nullptr);
        StepSeconds(0.5f);  // the body settles on the floor
    }

    // A chaser of kind T standing at `at`, facing +z, with its kill camera and clips.
    template <class T>
    T* MakeChaser(Vector3 at, bool active = true) {
        GameObject* go = GameObject::Create("Chaser");
        // The chaser is put together while inactive, so none of its code runs before the camera,
        // clips and reach are set.
        go->SetActive(false);
        go->transform()->SetPosition(at);
        go->AddComponent<CapsuleCollider>();
        // A kinematic body isn't moved by gravity or pushed by contacts, so the distances measured
        // come from the chaser's own movement. It also lets a chaser stand at the edge of the
        // floor, 40 units out.
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* animator = go->AddComponent<Animator>();
        animator->controller = Resources::Load<AnimatorController>("Animation/Figures/Chaser");
        GameObject* camera = GameObject::Create("KillCamera", go->transform());
        camera->AddComponent<Camera>();
        // The kill camera starts switched off; finding it active later shows that the kill was
        // staged.
        camera->SetActive(false);
        T* chaser = go->AddComponent<T>();
        chaser->cam = camera->GetComponent<Camera>();
        chaser->distanceToAttack = 1.0f;
        chaser->scarySound = scary;
        chaser->punchSound = punch;
        chaser->smallExplosionSound = burst;
        chaser->explosion = Resources::CreateTemplate("Burst");
        // With active false the chaser is returned asleep, and the test decides when its clock
        // starts.
        go->SetActive(active);
        return chaser;
    }
    GameObject* Obstacle(const char* tag, Vector3 at) {
        GameObject* box = GameObject::Create("Obstacle");
        box->SetTag(tag);
        box->transform()->SetPosition(at);
        box->AddComponent<BoxCollider>()->SetSize({2, 2, 0.5f});
        return box;
    }
    // Sounds are counted as children of the sound manager that bear the clip's name, leaving out
    // those already due to be destroyed. A sound that has ended may therefore no longer count, so
    // tests ask soon after it should have started.
    int Played(const AudioClip* clip) const {
        int n = 0;
        for (Transform* child : SoundManager::Instance()->transform()->children())
            n += child->gameObject()->name() == clip->name() && !child->gameObject()->IsDestroyRequested();
        return n;
    }
    Vector3 PlayerAt() const { return player->transform()->position(); }
    Vesk::PlayerStats::PlayerHealth* Health() const { return player->GetComponent<Vesk::PlayerStats::PlayerHealth>(); }
    static bool InState(Chaser* c, const char* state) {
        return c->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    PlayerController* player = nullptr;
    AudioClip* scary = AudioClip::CreateSilence("Scary", 2.0f);
    AudioClip* punch = AudioClip::CreateSilence("Punch", 0.3f);
    // Ten seconds outlast the obstacle test, so a burst early in the run is still there to be
    // counted at its end.
    AudioClip* burst = AudioClip::CreateSilence("Burst", 10.0f);
};

struct PaceCase {
    // The distance follows from a speed that starts at 0.1 and gains 0.1 each second. After 5 s
    // that is 0.5 + 1.25 = 1.75 units, after 20 s 2 + 20 = 22.
    float seconds;
    float covered;  // 0.1 t + 0.05 t^2, give or take the frame steps
};

class ChaserPaceTest : public ChaserTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(ChaserPaceTest, TheChaseStartsSlowAndQuickensByATenthEachSecond) {
    // Forty units is more than the 22 covered in the longest case, so the chase is never cut short
    // by reaching the player.
    TrixyCharacter* trixy = MakeChaser<TrixyCharacter>(PlayerAt() + Vector3(0, 0, 40));
    Step();
    const Vector3 start = trixy->transform()->position();
    trixy->BeAngry();
    StepSeconds(GetParam().seconds);
    const float covered = Vector3::Distance(start, trixy->transform()->position());
    // The tolerance grows with the distance, since frame steps add up: about 0.05 at 1 s and 0.27
    // at 20 s.
    EXPECT_NEAR(covered, GetParam().covered, 0.05f + 0.01f * GetParam().covered);
    EXPECT_NEAR(trixy->speed, 0.1f + 0.1f * GetParam().seconds, 0.02f);
    EXPECT_TRUE(trixy->isWalking());
}

INSTANTIATE_TEST_SUITE_P(Times, ChaserPaceTest,
                         ::testing::Values(PaceCase{1.0f, 0.15f}, PaceCase{5.0f, 1.75f}, PaceCase{13.0f, 9.75f},
                                           PaceCase{20.0f, 22.0f}));

TEST_F(ChaserTest, TenUnitsAwayTheChaserStrikesAfterAboutThirteenSeconds) {
    TrixyCharacter* trixy = MakeChaser<TrixyCharacter>(PlayerAt() + Vector3(0, 0, 11));  // 10 to cover, reach 1
    Step();
    trixy->BeAngry();
    // Solving 0.1 t + 0.05 t^2 = 10 gives about 13.2 s. At 12.5 s roughly 9.1 units are covered
    // and the player lives; at 13.5 s it would be about 10.5, past the reach.
    StepSeconds(12.5f);
    EXPECT_GT(Health()->health, 0.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(Health()->health, 0.0f);
}

TEST_F(ChaserTest, TheChaserTurnsToThePlayerOnTheLevel) {
    // The player off to its right and below it: it turns about its vertical axis only.
    TrixyCharacter* trixy = MakeChaser<TrixyCharacter>(PlayerAt() + Vector3(-20, 3, 0));
    Step();
    trixy->BeAngry();
    StepSeconds(2.0f);
    const Vector3 forward = trixy->transform()->forward();
    // Aiming straight at the player, 20 across and 3 down, would tip the forward vector to about
    // -0.15 in y.
    EXPECT_NEAR(forward.y, 0.0f, 1e-3f);
    EXPECT_GT(forward.x, 0.99f);
}

TEST_F(ChaserTest, OnReachItTakesThePlayerShowsTheKillAndKillsWithAPunchingSound) {
    auto* trixy = MakeChaser<TrixyCharacter>(PlayerAt() + Vector3(0, 0, 2.0f));
    int deaths = 0;
    // The handler holds a reference to the local counter, so it is taken off the shared event
    // again at the end of the test.
    auto token = Vesk::PlayerStats::PlayerHealth::PlayerDeath += [&] { ++deaths; };
    Step();
    trixy->BeAngry();
    // Counted before any frame is stepped: the scare sounds within BeAngry itself.
    EXPECT_EQ(Played(scary), 1);
    Step();
    EXPECT_TRUE(InState(trixy, "Run")) << "the chase shows its run";
    // Stepping stops on the very frame the player dies, so the checks below see the kill as it
    // begins. One unit has to be covered, which takes about 3.6 s; the limit of 10 s only ends a
    // chase that fails.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 60 * 10 && Health()->health > 0.0f; ++i) Step();
        return Health()->health == 0.0f;
    }());
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(trixy->isWalking());
    EXPECT_TRUE(trixy->isAttacking());
    EXPECT_TRUE(trixy->cam->gameObject()->activeSelf()) << "the kill is seen from its camera";
    EXPECT_FALSE(player->transform()->GetChild(0)->gameObject()->activeSelf()) << "the player's camera is off";
    EXPECT_LT(Vector3::Distance(trixy->transform()->position(), PlayerAt()), 1.0f);
    // The animator needs a frame to pass into the attack state, and the blow comes later still,
    // from the animation.
    Step();
    EXPECT_TRUE(InState(trixy, "Attack"));
    StepSeconds(0.5f);
    EXPECT_EQ(Played(punch), 1) << "the attack's blow sounds from its animation";
    // Struck once: it stays put and does not strike again.
    const Vector3 at = trixy->transform()->position();
    StepSeconds(2.0f);
    // The position must match exactly, so even a slow creep towards the dead player would fail.
    EXPECT_EQ(trixy->transform()->position(), at);
    EXPECT_EQ(deaths, 1);
    Vesk::PlayerStats::PlayerHealth::PlayerDeath -= token;
}

struct ObstacleCase {
    // The name becomes part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* tag;
    bool monster;   // a monster wagon
    bool awake;     // woken before the chaser comes by
    bool smashed;
};

class ChaserObstacleTest : public ChaserTest, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(ChaserObstacleTest, OnlyWhatIsTaggedDestroyableAndNotAnAwakeMonsterIsSmashed) {
    const ObstacleCase& c = GetParam();
    GameObject* box = Obstacle(c.tag, PlayerAt() + Vector3(0, 1, 4));
    // The reference reads as null once the object is destroyed, which a plain pointer would not
    // show.
    Ref<GameObject> obstacle(box);
    if (c.monster) {
        auto* monster = box->AddComponent<WagonEnemy>();
        monster->distanceToWalk = 0.0f;  // it stays where it is
        if (c.awake) {
            // The monster gets a frame to start up before it is used, and then 2.1 s to wake. The
            // assertion makes sure that the awake case really tests an awake monster.
            Step();
            monster->Interact();
            StepSeconds(2.1f);
            ASSERT_TRUE(monster->IsAwakened());
        }
    }
    TrixyCharacter* trixy = MakeChaser<TrixyCharacter>(PlayerAt() + Vector3(0, 0, 6));
    // A steady speed replaces the quickening one: 1.5 s at 2 units a second brings the chaser from
    // 6 units away to 3, past the obstacle at 4 but outside its reach of 1.
    trixy->speed = 2.0f;
    trixy->speedIncrease = 0.0f;
    Step();
    trixy->BeAngry();
    StepSeconds(1.5f);  // past the obstacle, not yet at the player
    // Without this, an obstacle could pass as spared merely because the chaser never got to it.
    ASSERT_LT(trixy->transform()->position().z, PlayerAt().z + 3.5f);
    EXPECT_EQ(!obstacle, c.smashed);
    EXPECT_EQ(Played(burst), c.smashed ? 1 : 0);
}

// Both destroyable tags count, and an untagged wall stays. The two monsters carry the same tag and
// differ only in being awake, so waking alone is what spares one.
INSTANTIATE_TEST_SUITE_P(Obstacles, ChaserObstacleTest,
                         ::testing::Values(ObstacleCase{"Crate", "Destroyable", false, false, true},
                                           ObstacleCase{"TaggedTwice", "WagonDestroyable", false, false, true},
                                           ObstacleCase{"Wall", "Untagged", false, false, false},
                                           ObstacleCase{"SleepingMonster", "Destroyable", true, false, true},
                                           ObstacleCase{"AwakeMonster", "Destroyable", true, true, false}),
                         [](const ::testing::TestParamInfo<ObstacleCase>& info) { return info.param.name; });

TEST_F(ChaserTest, RunningAwayItTurnsRunsToItsPlaceInFourSecondsAndIsGone) {
    TrixyCharacter* trixy = MakeChaser<TrixyCharacter>(PlayerAt() + Vector3(0, 0, 3));
    GameObject* away = GameObject::Create("Away");
    away->transform()->SetPosition(trixy->transform()->position() + Vector3(8, 0, 0));
    trixy->awayPos = away->transform();
    Step();
    // The chaser destroys itself at the end, so its fate is read through this reference and the
    // trixy pointer isn't used after that.
    Ref<GameObject> body(trixy->gameObject());
    const Vector3 start = trixy->transform()->position();
    trixy->RunAway();
    // The turn takes about half a second and the run 4 s. At 2.55 s some 2 s of running have
    // covered about half of the 8 units, and at 4.65 s the chaser has arrived and is gone.
    StepSeconds(0.45f);
    EXPECT_GT(trixy->transform()->forward().x, 0.9f) << "it faces the way out first";
    EXPECT_LT(Vector3::Distance(trixy->transform()->position(), start), 0.01f) << "and only then runs";
    StepSeconds(2.1f);
    EXPECT_TRUE(InState(trixy, "Run"));
    EXPECT_NEAR(trixy->transform()->position().x - start.x, 4.0f, 0.3f) << "half way in half the time";
    trixy->BeAngry();  // too late to turn on the player
    // Once it is running away, BeAngry must not start a chase; the player's health at the end
    // confirms it.
    EXPECT_FALSE(trixy->isWalking());
    StepSeconds(2.1f);
    EXPECT_FALSE(body) << "at its place it is gone";
    EXPECT_GT(Health()->health, 0.0f);
}

TEST_F(ChaserTest, TrixysColourTurnsAngryOverHalfASecond) {
    TrixyCharacter* trixy = MakeChaser<TrixyCharacter>(PlayerAt() + Vector3(0, 0, 30));
    GameObject* face = GameObject::Create("Face", trixy->transform());
    auto* renderer = face->AddComponent<MeshRenderer>();
    Material* skin = Material::Create();
    skin->SetColor(Color{0.96f, 0.8f, 0.7f, 1});
    // Two slots share the skin, so the final loop shows that each slot ends up angry, not just the
    // first.
    renderer->SetMaterials(std::vector<Ref<Material>>{skin, skin});
    trixy->myRenderer = renderer;
    trixy->angryColor = {0.9f, 0.0f, 0.1f, 1};
    Step();
    trixy->BeAngry();
    StepSeconds(0.25f);
    const Color half = renderer->materials()[0]->color();
    EXPECT_GT(half.r, 0.9f);
    // Half-way, green should lie between 0.8 and 0, around 0.4 for an even fade. The wide bounds
    // only rule out a colour that hasn't begun to change or has jumped straight to the end.
    EXPECT_LT(half.g, 0.75f);
    EXPECT_GT(half.g, 0.05f);
    StepSeconds(0.35f);
    for (Material* m : renderer->materials()) {
        const Color c = m->color();
        EXPECT_NEAR(c.r, 0.9f, 1e-3f);
        EXPECT_NEAR(c.g, 0.0f, 1e-3f);
        EXPECT_NEAR(c.b, 0.1f, 1e-3f);
    }
}

TEST_F(ChaserTest, TheKeyCharacterTurnsAngryTwoSecondsAfterItIsSetLoose) {
    // It is made inactive, and the 5 s that follow must not count towards its 2 s wait, which runs
    // from activation. The test never calls BeAngry: the character turns angry by itself.
    KeyCharacter* keeper = MakeChaser<KeyCharacter>(PlayerAt() + Vector3(0, 0, 30), false);
    StepSeconds(5.0f);
    EXPECT_FALSE(keeper->isWalking()) << "asleep while inactive";
    keeper->gameObject()->SetActive(true);
    StepSeconds(1.9f);
    EXPECT_FALSE(keeper->isWalking());
    EXPECT_EQ(Played(scary), 0);
    StepSeconds(0.2f);
    EXPECT_TRUE(keeper->isWalking());
    EXPECT_EQ(Played(scary), 1);
    EXPECT_TRUE(InState(keeper, "Run"));
}

TEST_F(ChaserTest, TheBlowsSoundVariesInPitchWithinATenth) {
    TrixyCharacter* trixy = MakeChaser<TrixyCharacter>(PlayerAt() + Vector3(0, 0, 30));
    Step();
    // No frame is stepped between the blows and the count, so all twelve sounds still exist when
    // their pitches are read.
    for (int i = 0; i < 12; ++i) trixy->PunchSound();
    std::vector<float> pitches;
    for (Transform* child : SoundManager::Instance()->transform()->children())
        if (child->gameObject()->name() == punch->name()) pitches.push_back(child->gameObject()->GetComponent<AudioSource>()->pitch);
    ASSERT_EQ(pitches.size(), 12u);
    for (float p : pitches) {
        EXPECT_GE(p, 0.9f);
        EXPECT_LE(p, 1.1f);
    }
    // The range alone would also accept a fixed pitch of 1; differing extremes show that the pitch
    // really varies.
    EXPECT_NE(*std::min_element(pitches.begin(), pitches.end()), *std::max_element(pitches.begin(), pitches.end()));
}

}  // namespace
