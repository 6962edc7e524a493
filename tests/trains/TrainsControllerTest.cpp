// The tunnel's trains: pairs spawned ahead of the player with one lane free, digits of the code
// on the pairs asked for, removal at the wall, the stop-spawn object, and the player's death.
#include <cmath>
#include <map>
#include <string>

#include "EngineTest.h"
#include "GameTestSupport.h"
#include "core/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "player/stats/PlayerHealth.h"
#include "trains/ThomasController.h"
#include "trains/TrainsController.h"

using namespace engine;

namespace {

// Fixture with a player at the origin, hand-built train and ghost templates and a controller wired
// to them. Distances in the tests follow from these numbers, so changing one here shifts the
// expected positions below.
class TrainsControllerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sound = test::MakeSoundManager();

        body = GameObject::Create("Player");
        body->SetTag("Player");
        holder = GameObject::Create("CameraHolder", body->transform());
        holder->transform()->SetLocalPosition({0, 1.6f, 0});
        GameObject::Create("Camera", holder->transform())->AddComponent<Camera>();

        // A train: the first child reports what it runs into, the body is solid.
        GameObject* train = Resources::CreateTemplate("TestTrain");
        // Kinematic, so gravity and collisions don't push the train; its movement comes from its
        // own code.
        train->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* thomas = train->AddComponent<ThomasController>();
        thomas->explosion = Resources::CreateTemplate("Boom");
        thomas->explosionSound = boom;
        // The order of the children matters: the sensor must be child 0 and the solid body child
        // 1, as the tests fetch them by index.
        GameObject* sensor = GameObject::Create("Sensor", train->transform());
        sensor->AddComponent<BoxCollider>()->SetSize({1, 1, 0.4f});
        // The body's box reaches from local z -2 to 6 and the sensor's from -2.2 to -1.8, so the
        // sensor sticks out 0.2 ahead on the side the train runs towards and touches things first.
        sensor->transform()->SetLocalPosition({0, 1, -2});
        GameObject* solid = GameObject::Create("Body", train->transform());
        solid->transform()->SetLocalPosition({0, 1.5f, 2});
        solid->AddComponent<BoxCollider>()->SetSize({1.6f, 3, 8});
        thomas->numberText1 = GameObject::Create("Number1", train->transform())->AddComponent<TextMesh>();
        thomas->numberText2 = GameObject::Create("Number2", train->transform())->AddComponent<TextMesh>();

        GameObject* ghost = Resources::CreateTemplate("TestGhost");
        // A height and a turn that differ from the defaults, so a test can see whether a spawned
        // ghost keeps them.
        ghost->transform()->SetPosition({0, 0.3f, 0});
        ghost->transform()->SetRotation(Quaternion::Euler(0, 180, 0));

        GameObject* go = GameObject::Create("Trains");
        controller = go->AddComponent<TrainsController>();
        controller->trainPrefab = train;
        controller->ghostPrefab = ghost;
        // With the player at z 0 this puts the first pair at z 50, and the next ones follow 20
        // apart.
        controller->distanceFromPlayer = 30;
        limit = GameObject::Create("Limit")->transform();
        // Far enough out that the opening pairs at 50, 70 and 90 and a fourth one fit. Tests about
        // the limit move it closer.
        limit->SetPosition({0, 0, 200});
        controller->lastTrainPos = limit;
        rumble = GameObject::Create("Rumble", go->transform())->AddComponent<AudioSource>();
        // Silent and stopped at the start, so any playing or rise in volume seen later is the
        // controller's doing.
        rumble->playOnAwake = false;
        rumble->loop = true;
        rumble->clip = AudioClip::CreateSilence("Rumble", 2.0f);
        rumble->volume = 0;
        controller->trainSound = rumble;
        // One step before the tests begin, so the new components have started when a test first
        // calls the controller.
        Step();
    }

    // A static box across the tunnel at `z`, with a tag.
    GameObject* Barrier(const char* tag, float z) {
        // The object gets its tag as its name too. It has no Rigidbody and stays put; the trains
        // come to it.
        GameObject* go = GameObject::Create(tag);
        go->SetTag(tag);
        go->transform()->SetPosition({0, 1.5f, z});
        go->AddComponent<BoxCollider>()->SetSize({8, 3, 0.5f});
        return go;
    }
    int Count(const char* prefix) const {
        int n = 0;
        // Counts root objects only, by the start of the name, so a suffix added to a spawned
        // copy's name doesn't matter and children with a similar name are left out.
        for (Transform* t : Object::FindObjectsOfType<Transform>())
            if (t->parent() == nullptr && t->gameObject()->name().rfind(prefix, 0) == 0) ++n;
        return n;
    }
    // Looks the pair up in the controller's lane table, whose rows hold the first train's x, the
    // second train's x and the free x. The arguments must come in pair order. Exact float
    // comparison works because the trains stand at the table's own values.
    static float FreeLane(const ThomasController* a, const ThomasController* b) {
        for (const auto& pack : TrainsController::_xPosPack)
            if (pack[0] == a->transform()->position().x && pack[1] == b->transform()->position().x) return pack[2];
        // No row fits. NAN compares unequal to everything, itself included, so callers test for it
        // with isnan.
        return NAN;
    }
    int Played(const AudioClip* clip) const {
        int n = 0;
        // The comparison adds 1 or 0 for each child.
        for (Transform* child : sound->transform()->children()) n += child->gameObject()->name() == clip->name();
        return n;
    }

    SoundManager* sound = nullptr;
    GameObject* body = nullptr;
    GameObject* holder = nullptr;
    TrainsController* controller = nullptr;
    Transform* limit = nullptr;
    AudioSource* rumble = nullptr;
    // Created with the fixture object itself, thus before SetUp gives it to the train template.
    AudioClip* boom = AudioClip::CreateSilence("Boom", 30.0f);
};

TEST_F(TrainsControllerTest, StartSpawnPlacesThreePairsAheadOfThePlayerAsFarAsTheLimitAllows) {
    struct Case {
        float limitZ;
        std::vector<float> zs;
    };
    // Pairs would stand at 50, 70 and 90. A limit of 100 lets all three through, 75 cuts off the
    // one at 90, and 40 lies before the first, so none is placed.
    for (const Case& c : std::vector<Case>{{100, {50, 70, 90}}, {75, {50, 70}}, {40, {}}}) {
        SCOPED_TRACE(c.limitZ);
        limit->SetPosition({0, 0, c.limitZ});
        controller->StartSpawn();
        // Must stop the test on a mismatch, since the loop below indexes the pairs by the expected
        // count.
        ASSERT_EQ(controller->trains().size(), c.zs.size());
        for (size_t i = 0; i < c.zs.size(); ++i) {
            const auto& [a, b] = controller->trains()[i];
            EXPECT_FLOAT_EQ(a->transform()->position().z, c.zs[i]);
            EXPECT_FLOAT_EQ(b->transform()->position().z, c.zs[i]);
            EXPECT_FLOAT_EQ(a->transform()->position().y, 0.0f);
            EXPECT_FALSE(std::isnan(FreeLane(a.get(), b.get())));
        }
        // Past the limit a further call places nothing.
        controller->SpawnNewTrains();
        EXPECT_EQ(controller->trains().size(), c.zs.size());
        while (!controller->trains().empty()) controller->DestroyTupleWithTrain(controller->trains().front().first.get());
        // Destroyed trains leave the list at once but their objects go with a step, so the next
        // row starts with an empty tunnel.
        Step();
    }
}

TEST_F(TrainsControllerTest, TheRumbleFadesInOnStartAndOutOnStop) {
    controller->StartSpawn();
    EXPECT_TRUE(controller->isSpawning());
    EXPECT_TRUE(rumble->isPlaying());
    // The fade takes about a second; the extra 0.05 carries the test past its end.
    StepSeconds(1.05f);
    EXPECT_NEAR(rumble->volume, 1.0f, 0.01f);
    controller->StopSpawn();
    EXPECT_FALSE(controller->isSpawning());
    StepSeconds(1.05f);
    EXPECT_NEAR(rumble->volume, 0.0f, 0.01f);
    size_t pairs = controller->trains().size();
    // The limit at 200 still has room, so it is the stopped state that turns this call down.
    controller->SpawnNewTrains();
    EXPECT_EQ(controller->trains().size(), pairs);
}

TEST_F(TrainsControllerTest, TheNumberedPairsShowTheNextDigitsOnBothTrains) {
    controller->SetCode("4711");
    // Each trigger asks for one numbered pair. Both come before the start, so the requests have to
    // be kept until pairs are spawned.
    controller->OnNumberTrigger();
    controller->OnNumberTrigger();
    controller->StartSpawn();
    // StartSpawn places three pairs and this call the fourth, which gives the test two numbered
    // pairs followed by two blank ones.
    controller->SpawnNewTrains();
    const char* expected[] = {"4", "7", "", ""};
    ASSERT_EQ(controller->trains().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const auto& [a, b] = controller->trains()[i];
        EXPECT_EQ(a->numberText1->text, expected[i]) << i;
        EXPECT_EQ(a->numberText2->text, expected[i]) << i;
        EXPECT_EQ(b->numberText1->text, expected[i]) << i;
        EXPECT_EQ(b->numberText2->text, expected[i]) << i;
    }
    // Digits are taken from the front: 4 and 7 are used up and 11 is left for later triggers.
    EXPECT_EQ(controller->codeString(), "11");
}

TEST_F(TrainsControllerTest, ADigitTakenForAPairBeyondTheLimitIsLost) {
    // Between the first pair's 50 and the second's 70, so one pair fits and the next is refused.
    limit->SetPosition({0, 0, 55});
    controller->SetCode("12");
    controller->StartSpawn();
    controller->OnNumberTrigger();
    controller->SpawnNewTrains();
    EXPECT_EQ(controller->trains().size(), 1u);
    // The refused pair has still used up the digit 1 and settled the request, leaving 2 as the
    // rest of the code.
    EXPECT_EQ(controller->codeString(), "2");
    EXPECT_EQ(controller->trainsWithNumbersNeeded(), 0);
}

TEST_F(TrainsControllerTest, OnlyTheFirstTrainOfAPairReportsWhatItRunsInto) {
    controller->StartSpawn();
    const auto& [a, b] = controller->trains().front();
    EXPECT_TRUE(a->transform()->GetChild(0)->GetComponent<BoxCollider>()->enabled());
    // One live sensor per pair means that a wall reached by both trains together is reported once.
    EXPECT_FALSE(b->transform()->GetChild(0)->GetComponent<BoxCollider>()->enabled());
    // Both still have their solid body.
    EXPECT_TRUE(b->transform()->GetChild(1)->GetComponent<BoxCollider>()->enabled());
}

TEST_F(TrainsControllerTest, OverManyPairsEachLaneIsFreeAThirdOfTheTimeAndAFifthHaveAGhost) {
    // A fixed seed makes the run repeatable, so the counts below can't fail by chance from one run
    // to the next.
    Random::InitState(7);
    controller->StartSpawn();
    while (!controller->trains().empty()) controller->DestroyTupleWithTrain(controller->trains().front().first.get());
    std::map<float, int> free;
    int ghosts = 0;
    // 900 pairs give about 300 for each free lane and about 180 ghosts. The tolerances of 60 and
    // 45 are more than three standard deviations wide, so they allow for chance but not for a
    // skewed choice.
    const int pairs = 900;
    for (int i = 0; i < pairs; ++i) {
        // Only the difference is counted, so ghosts still standing from earlier rounds don't
        // distort the result.
        int before = Count("TestGhost");
        controller->SpawnNewTrains();
        ASSERT_EQ(controller->trains().size(), 1u);
        const auto& [a, b] = controller->trains().front();
        ++free[FreeLane(a.get(), b.get())];
        ghosts += Count("TestGhost") - before;
        controller->DestroyTupleWithTrain(a.get());
        // Clears the destroyed objects in batches of 50 instead of spending a step on every pair.
        if (i % 50 == 49) Step();
    }
    // Three different keys show that every lane was free at some time and that no other value
    // turned up.
    ASSERT_EQ(free.size(), 3u);
    for (const auto& [lane, n] : free) EXPECT_NEAR(n, pairs / 3, 60) << "lane " << lane;
    EXPECT_NEAR(ghosts, pairs / 5, 45);
}

TEST_F(TrainsControllerTest, AGhostStandsInTheFreeLaneAtItsOwnHeightAndTurn) {
    // A certain ghost for every pair, so the three opening pairs must give three ghosts.
    controller->ghostChance = 1.0f;
    controller->StartSpawn();
    std::vector<Transform*> ghosts;
    for (Transform* t : Object::FindObjectsOfType<Transform>())
        if (t->parent() == nullptr && t->gameObject()->name().rfind("TestGhost", 0) == 0) ghosts.push_back(t);
    ASSERT_EQ(ghosts.size(), 3u);
    for (Transform* g : ghosts) {
        EXPECT_FLOAT_EQ(g->position().y, 0.3f);
        EXPECT_NEAR(g->eulerAngles().y, 180.0f, 0.01f);
        // A ghost passes if one pair shares its z and has its free lane at the ghost's x. No step
        // has run since the spawn, so the trains haven't moved and z can be compared exactly.
        bool inAFreeLane = false;
        for (const auto& [a, b] : controller->trains())
            inAFreeLane = inAFreeLane || (a->transform()->position().z == g->position().z && FreeLane(a.get(), b.get()) == g->position().x);
        EXPECT_TRUE(inAFreeLane);
    }
}

TEST_F(TrainsControllerTest, DestroyingATupleRemovesBothTrainsAndAStrangerChangesNothing) {
    controller->StartSpawn();
    // Copies, not references into the list, because the entry is removed with the pair. They turn
    // false once their trains are destroyed.
    Ref<ThomasController> a = controller->trains()[1].first;
    Ref<ThomasController> b = controller->trains()[1].second;
    // The second train is passed here, so the pair must be found by either of its members.
    controller->DestroyTupleWithTrain(b.get());
    Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(controller->trains().size(), 2u);
    // A real train of the same template that belongs to no pair.
    ThomasController* stranger = Object::Instantiate(controller->trainPrefab.get())->GetComponent<ThomasController>();
    controller->DestroyTupleWithTrain(stranger);
    controller->DestroyTupleWithTrain(nullptr);
    EXPECT_EQ(controller->trains().size(), 2u);
}

TEST_F(TrainsControllerTest, TrainsRunAgainstTheirForwardAtTheirSpeed) {
    controller->StartSpawn();
    ThomasController* train = controller->trains().front().first.get();
    train->speed = 5;
    StepSeconds(1.0f);
    // The start at 50 less 5 units a second for one second gives 45.
    EXPECT_NEAR(train->transform()->position().z, 45.0f, 0.1f);
}

TEST_F(TrainsControllerTest, APairRunningIntoTheWallLeavesAndTheOthersComeOn) {
    Barrier("Wall", 40);
    controller->StartSpawn();
    Ref<ThomasController> first = controller->trains().front().first;
    Ref<ThomasController> second = controller->trains().front().second;
    // The first pair's sensors start at 47.8 and the wall's face is at 40.25. At 5 units a second
    // they meet after about 1.5 seconds, while the second pair's front is still near 55 when the
    // 2.5 seconds are over.
    StepSeconds(2.5f);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    ASSERT_EQ(controller->trains().size(), 2u);
    EXPECT_TRUE(controller->trains().front().first);
    // Unlike the stop-spawn object, a wall removes a pair without ending the spawning.
    EXPECT_TRUE(controller->isSpawning());
}

TEST_F(TrainsControllerTest, ATrainTouchingTheStopSpawnObjectEndsTheSpawning) {
    controller->StartSpawn();
    StepSeconds(1.0f);
    // Put up once the trains are under way: their front is then near 42.8, so the touch falls well
    // inside the next 1.5 seconds.
    Barrier("StopSpawn", 40);
    StepSeconds(1.5f);
    EXPECT_FALSE(controller->isSpawning());
    StepSeconds(1.1f);
    EXPECT_NEAR(rumble->volume, 0.0f, 0.01f);
    // The train went on through it.
    EXPECT_TRUE(controller->trains().front().first);
}

TEST_F(TrainsControllerTest, ATrainThatHitsThePlayerKillsHimBlowsUpAndItsViewTumblesAway) {
    auto* capsule = body->AddComponent<CharacterController>();
    capsule->SetCenter({0, 1, 0});
    auto* health = body->AddComponent<Vesk::PlayerStats::PlayerHealth>();
    (void)health;
    // The player's object is destroyed in this test, so its end is watched through a Ref and not
    // through the raw pointer.
    Ref<GameObject> bodyRef = body;
    controller->StartSpawn();
    Ref<ThomasController> first = controller->trains().front().first;
    Ref<ThomasController> second = controller->trains().front().second;
    // Into whichever train is in the player's lane.
    float lane = first->transform()->position().x;
    // The lanes are drawn at random, and only the first train of a pair has a live sensor, so the
    // player is moved into that train's lane.
    body->transform()->SetPosition({lane, 0, 30});
    // Passes the moved position on to the physics before the next step.
    Physics::SyncTransforms();
    // Its front at 48 comes at 5 units a second.
    StepSeconds(4.0f);
    EXPECT_FALSE(bodyRef);
    EXPECT_FALSE(first);
    // The hit removes the train that struck, not its partner, in contrast to a pair that reaches
    // the wall.
    EXPECT_TRUE(second);
    EXPECT_FALSE(controller->isSpawning());
    EXPECT_EQ(Played(boom), 1);
    EXPECT_EQ(Count("Boom"), 1);
    // The camera holder is loose in the world and falls with a body of its own.
    Ref<GameObject> view = holder;
    // Has to hold before the lines below use the holder: it was a child of the destroyed player
    // and survives only because it was detached first.
    ASSERT_TRUE(view);
    EXPECT_EQ(holder->transform()->parent(), nullptr);
    EXPECT_NE(holder->GetComponent<Rigidbody>(), nullptr);
    EXPECT_NE(holder->GetComponent<BoxCollider>(), nullptr);
    // The effect clears away after a while.
    StepSeconds(ThomasController::ExplosionLifetime);
    // The explosion happened before the last wait began, so after a full lifetime it must have
    // gone.
    EXPECT_EQ(Count("Boom"), 0);
}

}  // namespace
