// The chapter-3 characters: the chicken walking its loop, the dancing friend's attack run, and
// the spinning cat that opens the sound level's door when the marks are right.
#include <cmath>
#include <string>
#include <vector>

#include "DialogStandIns.h"
#include "EngineTest.h"
#include "GameTestSupport.h"
#include "characters/ChickenController.h"
#include "characters/DanceCharacter.h"
#include "characters/ISoundWagonLevel.h"
#include "characters/SpinningCat.h"
#include "core/SaveManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Keyboard.h"
#include "platform/render/Camera.h"

using namespace engine;

namespace {

// Each axis is checked on its own, so eps bounds the error per component and not the straight-line
// distance.
void ExpectNear(Vector3 a, Vector3 b, float eps = 0.02f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The angle between the object's forward and the way to `point` on the ground, degrees.
float FacingError(const Transform* t, Vector3 point) {
    // The height is dropped from the way but not from the forward vector, so an object that tilts
    // up or down shows an error even when its heading is right.
    Vector3 way = point - t->position();
    way.y = 0.0f;
    return Vector3::Angle(t->forward(), way);
}

// SetUp places the chicken at the origin with a dialog system ready, but no walk. A test calls
// MakeWalk itself, so the times in the tests count from that call.
class ChickenControllerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eye = GameObject::Create("Eye")->AddComponent<Camera>();
        dialogs = test::MakeDialogSystem(eye);
        test::EnsureSequence(dialogs, DialogType::C3_Level3_Chicken);
        bird = PlaceTemplate("figures/Chicken");
        bird->transform()->SetPosition({0, 0, 0});
    }

    // A square loop of side 4 ending where the chicken stands, walked at 2 units a second.
    ChickenController* MakeWalk() {
        GameObject* go = GameObject::Create("ChickenWalk");
        // The object stays inactive until its points, speed and chicken are set, so the walk can't
        // start on an empty list.
        go->SetActive(false);
        auto* walk = go->AddComponent<ChickenController>();
        // The last point is the starting place, which closes the loop: four sides of 4 units at 2
        // units a second make 2 s a side and 8 s a lap. The points are children of the walk's
        // object while the chicken is not, so a test can drop the walk and keep the bird.
        for (Vector3 p : {Vector3(4, 0, 0), Vector3(4, 0, 4), Vector3(0, 0, 4), Vector3(0, 0, 0)}) {
            GameObject* point = GameObject::Create("Point", go->transform());
            point->transform()->SetPosition(p);
            walk->points.emplace_back(point->transform());
        }
        walk->speed = 2.0f;
        walk->chicken = bird->transform();
        go->SetActive(true);
        return walk;
    }

    Camera* eye = nullptr;
    DialogSystem* dialogs = nullptr;
    GameObject* bird = nullptr;
};

TEST_F(ChickenControllerTest, TheChickenWalksItsLoopAgainAndAgainFacingEachPoint) {
    ChickenController* walk = MakeWalk();
    ASSERT_NE(bird, nullptr);
    // This stops just short of the 1.5 s wait: the chicken hasn't moved, and a target of -1 means
    // no point has been chosen yet.
    StepSeconds(1.4f);
    ExpectNear(bird->transform()->position(), {0, 0, 0});
    EXPECT_EQ(walk->target(), -1);
    // Each side takes 2 s; the walk starts 1.5 s in.
    struct Stop {
        // Seconds since MakeWalk at which the chicken reaches the corner; next is the index in
        // points it should be heading for just after that.
        float at;
        Vector3 where;
        int next;
    };
    // Arrivals fall at 1.5 s plus 2 s a side. At 9.5 s the chicken is back at the origin and the
    // target wraps from 3 to 0; the stop at 11.5 s shows that a second lap really follows.
    const std::vector<Stop> stops{{3.5f, {4, 0, 0}, 1}, {5.5f, {4, 0, 4}, 2}, {7.5f, {0, 0, 4}, 3},
                                  {9.5f, {0, 0, 0}, 0}, {11.5f, {4, 0, 0}, 1}};
    float now = 1.4f;
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.at);
        // The check lands 0.05 s after the arrival, when the target has already moved on. By then
        // the chicken is about 0.1 units along the next side, hence the wider tolerance of 0.15.
        // First stop: 3.5 - 1.4 + 0.05 = 2.15 s to step.
        StepSeconds(s.at - now + 0.05f);
        now = s.at + 0.05f;
        ExpectNear(bird->transform()->position(), s.where, 0.15f);
        EXPECT_EQ(walk->target(), s.next);
        // Half-way along the next side it faces the point it walks to.
        StepSeconds(1.0f);
        now += 1.0f;
        EXPECT_LT(FacingError(bird->transform(), walk->points[static_cast<size_t>(s.next)]->position()), 1.0f);
    }
    // Its legs walk.
    EXPECT_TRUE(bird->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
}

TEST_F(ChickenControllerTest, TheRemarkOnTheChickenComesTwoSecondsIn) {
    MakeWalk();
    // The count is compared with its value at the start, so the check doesn't depend on the queue
    // being empty. The remark is due half a second after the chicken sets off.
    const size_t before = dialogs->queuedCount();
    StepSeconds(1.9f);
    EXPECT_EQ(dialogs->queuedCount(), before);
    StepSeconds(0.2f);
    ASSERT_NE(dialogs->currentSequence(), nullptr);
    EXPECT_EQ(dialogs->currentSequence()->dialogType, DialogType::C3_Level3_Chicken);
}

// With speed 0 a side can never be finished, and with every point under the chicken each side has
// no length. Neither may throw the bird off its place.
TEST_F(ChickenControllerTest, AChickenWithNoWayToGoStaysPut) {
    struct Case {
        const char* name;
        float speed;
        bool samePoints;
    };
    for (const Case& c : std::vector<Case>{{"no speed", 0.0f, false}, {"every point where it stands", 2.0f, true}}) {
        SCOPED_TRACE(c.name);
        ChickenController* walk = MakeWalk();
        // Changing the speed and points after activation still works, because no frame has been
        // stepped yet.
        walk->speed = c.speed;
        if (c.samePoints)
            for (auto& p : walk->points) p->SetPosition(bird->transform()->position());
        // Four seconds go well past the 1.5 s wait; a chicken that did walk at speed 2 would be
        // about 5 units along its loop by now.
        StepSeconds(4.0f);
        ExpectNear(bird->transform()->position(), {0, 0, 0});
        // The old walk goes at once, or it would still be driving the same bird during the next
        // case.
        Object::DestroyImmediate(walk->gameObject());
    }
    EXPECT_TRUE(test::Logged("ChickenController: speed 0"));
}

// The friend stands at the origin and the boss 10 units along x, so the whole attack run can be
// read from the x position. The friend is switched off while the dancer gets its inspector.
class DanceCharacterTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        boss = GameObject::Create("Inspector");
        boss->transform()->SetPosition({10, 0, 0});
        friendObject = PlaceTemplate("figures/Gerald");
        friendObject->transform()->SetPosition({0, 0, 0});
        friendObject->SetActive(false);
        dancer = friendObject->AddComponent<DanceCharacter>();
        dancer->inspector = boss->transform();
        friendObject->SetActive(true);
        Step();
    }

    // The animator is looked up among the children too, as it need not sit on the figure's root.
    // Tests step a frame after an order before asking, so that the animator has taken it up.
    bool Playing(const char* state) const {
        return friendObject->GetComponentInChildren<Animator>()->GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    GameObject* boss = nullptr;
    GameObject* friendObject = nullptr;
    DanceCharacter* dancer = nullptr;
};

TEST_F(DanceCharacterTest, DanceAndToIdleSwitchItsAnimation) {
    dancer->Dance();
    Step();
    EXPECT_TRUE(Playing("Dance"));
    dancer->ToIdle();
    Step();
    EXPECT_TRUE(Playing("Idle"));
}

// The run is sampled at about 0, 2, 4 and 6.1 s: running out, striking, running home, idle at home
// and facing the boss again.
TEST_F(DanceCharacterTest, TheAttackRunGoesToTheBossHitsAndComesBack) {
    dancer->DoAttack();
    Step();
    EXPECT_TRUE(Playing("Run"));
    EXPECT_LT(FacingError(friendObject->transform(), boss->transform()->position()), 1.0f);
    StepSeconds(2.0f);
    // One unit short of the boss.
    ExpectNear(friendObject->transform()->position(), {9, 0, 0});
    EXPECT_TRUE(Playing("Attack"));
    // A second call while on its way changes nothing.
    dancer->DoAttack();
    StepSeconds(2.0f);
    EXPECT_TRUE(Playing("Run"));
    EXPECT_LT(FacingError(friendObject->transform(), {0, 0, 0}), 1.0f);
    StepSeconds(2.1f);
    ExpectNear(friendObject->transform()->position(), {0, 0, 0});
    EXPECT_TRUE(Playing("Idle"));
    EXPECT_FALSE(dancer->isAttacking());
    EXPECT_LT(FacingError(friendObject->transform(), boss->transform()->position()), 1.0f);
    // The DoAttack made during the run must be dropped, not saved up: a second run starting now
    // would have the friend away from home after 3 s.
    StepSeconds(3.0f);
    ExpectNear(friendObject->transform()->position(), {0, 0, 0});
}

// P dances and L attacks. The pass without debug mode comes first, as the other one leaves an
// attack under way, and P is checked before L because the run replaces the dance animation.
TEST_F(DanceCharacterTest, TheDevelopersKeysActOnlyInDebugMode) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        SaveManager::SetDebugMode(debug);
        Keyboard::current()->QueueKey(Key::P, true);
        Step();
        Keyboard::current()->QueueKey(Key::P, false);
        Step();
        EXPECT_EQ(Playing("Dance"), debug);
        Keyboard::current()->QueueKey(Key::L, true);
        Step();
        Keyboard::current()->QueueKey(Key::L, false);
        Step();
        EXPECT_EQ(dancer->isAttacking(), debug);
    }
}

// Stands in for the sound level: its marks are right or not, and it counts the door openings.
class SoundLevelStandIn : public Behaviour, public ISoundWagonLevel {
public:
    bool CheckMarks() override { return marksRight; }
    // A count rather than a flag, so that a door opened twice by one use would show.
    void OpenDoor() override { ++doors; }
    bool marksRight = false;
    int doors = 0;
};

// The cat is given no pointer to the level and has to find it, so the level is created first. The
// clips last 1 s and 3 s, so the length of a spin tells which tune was chosen.
class SpinningCatTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sound = test::MakeSoundManager();
        level = GameObject::Create("Level")->AddComponent<SoundLevelStandIn>();
        GameObject* go = GameObject::Create("Cat");
        go->transform()->SetPosition({2, 1, 3});
        go->SetActive(false);
        cat = go->AddComponent<SpinningCat>();
        cat->clipSimple = AudioClip::CreateSilence("Meow", 1.0f);
        cat->clipLong = AudioClip::CreateSilence("MeowLong", 3.0f);
        cat->yDiff = 0.5f;
        cat->ySpeed = 4.0f;
        cat->spinSpeed = 360.0f;
        go->SetActive(true);
        Step();
    }

    // Seconds the spin lasts, with the highest and lowest heights on the way and whether it turned.
    struct Spin {
        float seconds = 0.0f;
        float low = 1e9f;
        float high = -1e9f;
        bool turned = false;
    };
    Spin Watch() {
        Spin s;
        // The cap of 10 s keeps a cat that never settles from hanging the test; the longest tune
        // is 3 s. Time is counted in frames of a sixtieth of a second.
        while (cat->isSpinning && s.seconds < 10.0f) {
            Step();
            s.seconds += 1.0f / 60.0f;
            const float y = cat->transform()->position().y;
            s.low = std::min(s.low, y);
            s.high = std::max(s.high, y);
            // The flag stays set once raised, because the angle comes back near zero with every
            // full turn.
            if (Quaternion::Angle(cat->transform()->rotation(), Quaternion::identity()) > 10.0f) s.turned = true;
        }
        return s;
    }

    SoundManager* sound = nullptr;
    SoundLevelStandIn* level = nullptr;
    SpinningCat* cat = nullptr;
};

TEST_F(SpinningCatTest, AUseSpinsForTheTunesLengthAndTheDoorOpensOnlyWithTheMarksRight) {
    struct Case {
        bool marksRight;
        float seconds;
        int doors;
    };
    for (const Case& c : std::vector<Case>{{false, 1.0f, 0}, {true, 3.0f, 1}}) {
        SCOPED_TRACE(c.marksRight);
        level->marksRight = c.marksRight;
        // Both cases share one level, so the count starts again for each.
        level->doors = 0;
        cat->Interact();
        EXPECT_TRUE(cat->isSpinning);
        // No frame has been stepped since Interact, so the marks are checked and the door opened
        // within the call, not at the end of the tune.
        EXPECT_EQ(level->doors, c.doors);
        const Spin s = Watch();
        EXPECT_NEAR(s.seconds, c.seconds, 0.05f);
        EXPECT_TRUE(s.turned);
        // It bobs between its height and yDiff above it, and comes to rest where it stood.
        EXPECT_GE(s.low, 1.0f - 1e-4f);
        EXPECT_LE(s.high, 1.5f + 1e-4f);
        EXPECT_GT(s.high, 1.4f);
        ExpectNear(cat->transform()->position(), {2, 1, 3}, 1e-4f);
        // The comparison is exact: the cat must be put back to its resting rotation, not merely
        // stop close to it.
        EXPECT_EQ(cat->transform()->localRotation(), Quaternion::identity());
    }
}

TEST_F(SpinningCatTest, AUseWhileSpinningIsIgnoredAndEachLaterOneOpensTheDoorAgain) {
    level->marksRight = true;
    cat->Interact();
    StepSeconds(1.0f);
    cat->Interact();
    cat->SpinShort();
    EXPECT_EQ(level->doors, 1);
    // One second of the 3 s tune has passed, so 2 s must remain. A restart by Interact would give
    // 3 s and one by SpinShort 1 s.
    const Spin s = Watch();
    EXPECT_NEAR(s.seconds, 2.0f, 0.05f);
    cat->Interact();
    EXPECT_EQ(level->doors, 2);
}

TEST_F(SpinningCatTest, SceneEventsSpinWithoutAskingTheLevel) {
    // The marks are right on purpose: if these calls did ask the level, the door would open and
    // the count would not stay 0.
    level->marksRight = true;
    cat->SpinShort();
    EXPECT_NEAR(Watch().seconds, 1.0f, 0.05f);
    cat->SpinLong();
    EXPECT_NEAR(Watch().seconds, 3.0f, 0.05f);
    EXPECT_EQ(level->doors, 0);
}

TEST_F(SpinningCatTest, ACatWithoutItsLevelSaysSoAndSpinsPlainly) {
    // The level is destroyed at once, before the new cat exists, so there is none left to find.
    // The use must still spin the cat with its simple clip.
    Object::DestroyImmediate(level->gameObject());
    GameObject* go = GameObject::Create("LonelyCat");
    auto* lonely = go->AddComponent<SpinningCat>();
    lonely->clipSimple = AudioClip::CreateSilence("Purr", 0.5f);
    Step();
    lonely->Interact();
    EXPECT_TRUE(lonely->isSpinning);
    EXPECT_TRUE(test::Logged("SpinningCat: no level"));
}

}  // namespace
