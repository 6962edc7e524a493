// The Jacks' station's script on the level's own scene: the count of arrived Jacks, the epic
// scene it starts, and the Jacks' walk to their places.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "characters/AnimatedJack.h"
#include "characters/JackDancing.h"
#include "characters/JackDev.h"
#include "characters/JackMario.h"
#include "characters/JackMatrix.h"
#include "characters/JackZombie.h"
#include "core/SaveManager.h"
#include "dialog/DialogSequence.h"
#include "dialog/DialogSystem.h"
#include "input/PlayerInputTuner.h"
#include "input/ProxyPlayerInputHandler.h"
#include "interaction/Inventory.h"
#include "interaction/PlayerController.h"
#include "levels/C2_Level1.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/store/PlayerPrefs.h"

using namespace engine;

namespace {

constexpr int kScene = 6;

// Runs on the level's real scene, so the tests depend on the Jacks, items and places laid out
// there.
class C2_Level1Test : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);
        SaveManager::SetCurrentLevelNumber(kScene);
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use level
        // and player without checking them again.
        ASSERT_TRUE(SceneManager::LoadSceneNow(kScene, &error)) << error;
        Step(2);
        level = Object::FindObjectOfType<C2_Level1>();
        player = Object::FindObjectOfType<PlayerController>();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(player, nullptr);
    }
    template <class T>
    T* Jack() {
        return Object::FindObjectOfType<T>();
    }
    // Puts the wanted item of `jack` into the player's inventory.
    void Give(AnimatedJack* jack) {
        // The template is found by the enum name of the wanted item, so a template under items/
        // has to carry exactly that name. A failed assertion here leaves only this helper, not the
        // calling test.
        GameObject* t = Resources::LoadTemplate(std::string("items/") + EnumName(jack->interWith));
        ASSERT_NE(t, nullptr) << EnumName(jack->interWith);
        player->inventory->AddItem(t->GetComponent<HandItem>());
    }
    // Also false when the tuner or its handler is missing, so expecting true checks that both
    // exist.
    bool ControlsLocked() {
        auto* tuner = Object::FindObjectOfType<Vesk::Input::PlayerInput::PlayerInputTuner>();
        return tuner && tuner->proxyPlayerInputHandler() && tuner->proxyPlayerInputHandler()->isLockInput();
    }
    // The animator reports its state only as a hash, so the hash of each known name is compared
    // with it. A state missing from the list comes back as "?", and a new one has to be added here
    // before a test can expect it.
    static std::string State(AnimatedJack* jack) {
        auto info = jack->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0);
        for (const char* s : {"Idle", "Walk", "Dance", "Type", "Hop", "Dodge", "Shamble"})
            if (info.shortNameHash == Animator::StringToHash(s)) return s;
        return "?";
    }
    std::vector<AnimatedJack*> AllJacks() { return Object::FindObjectsOfType<AnimatedJack>(); }

    C2_Level1* level = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(C2_Level1Test, TheFifthArrivingJackStartsTheEpicSceneAndASixthStartsNothing) {
    std::vector<AnimatedJack*> jacks = AllJacks();
    ASSERT_EQ(jacks.size(), 5u);
    GameObject* camera = level->epicCamera.get();
    GameObject* door = GameObject::Find("ExitShutter");
    ASSERT_TRUE(camera && door);
    // Calls AddJack directly, without items or walks, so the number of arrivals alone decides.
    // Four must not be enough.
    for (int i = 0; i < 4; ++i) level->AddJack(jacks[static_cast<size_t>(i)]);
    Step();
    EXPECT_FALSE(level->epicScenePlaying());
    EXPECT_FALSE(camera->activeSelf());

    level->AddJack(jacks[4]);
    Step();
    EXPECT_TRUE(level->epicScenePlaying());
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_TRUE(ControlsLocked());

    // The Jacks merge 3 s in; the giant runs 10 s later, the door goes a second after that.
    GameObject* giant = level->bigJack.get();
    // These waits bracket the merge at 3 s: the giant is still hidden at about 2.9 s and visible
    // by 3.1 s, when the single Jacks are gone.
    StepSeconds(2.9f);
    EXPECT_FALSE(giant->activeSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(giant->activeSelf());
    EXPECT_TRUE(AllJacks().empty());
    // Counted from the start of the scene, 3.1 + 10.8 = 13.9 s, just before the door goes at 14 s;
    // the next 0.3 s lead past it to 14.2 s.
    StepSeconds(10.8f);
    EXPECT_TRUE(door->activeSelf());
    StepSeconds(0.3f);
    EXPECT_FALSE(door->activeSelf());
    // The camera turned to the run, keeping the pitch it had.
    EXPECT_NEAR(Mathf::DeltaAngle(camera->transform()->eulerAngles().y, C2_Level1::CameraHeading), 0.0f, 0.5f);
    // DeltaAngle measures the short way round, so a pitch of -5 degrees passes whether it is
    // reported as -5 or as 355.
    EXPECT_NEAR(Mathf::DeltaAngle(camera->transform()->eulerAngles().x, -5.0f), 0.0f, 0.5f);
    // Brings the total to about 16.3 s, by which time the scene must have ended and switched its
    // camera off.
    StepSeconds(2.1f);
    EXPECT_FALSE(level->epicScenePlaying());
    EXPECT_FALSE(camera->activeSelf());
    // The end lines follow (behind the opening lines, should those still play).
    bool endPlayed = false;
    // Waits at most 1800 frames, which is 30 s at 60 frames a second. currentSequence may be null
    // between sequences, hence the check before dialogType is read.
    for (int i = 0; i < 60 * 30 && !endPlayed; ++i) {
        Step();
        DialogSequence* now = DialogSystem::Instance()->currentSequence();
        endPlayed = now && now->dialogType == DialogType::C2_Level1_End;
    }
    EXPECT_TRUE(endPlayed);

    // A sixth arrival (a Jack used again) plays nothing more.
    GameObject* extra = GameObject::Create("ExtraJack");
    // A new Jack is needed because the five from the scene no longer exist after the merge.
    AnimatedJack* sixth = extra->AddComponent<AnimatedJack>();
    level->AddJack(sixth);
    Step();
    // The late arrival is still counted; it just must not start the scene a second time.
    EXPECT_EQ(level->arrivedCount(), 6);
    EXPECT_FALSE(level->epicScenePlaying());
    EXPECT_FALSE(camera->activeSelf());
}

TEST_F(C2_Level1Test, AJackSixUnitsFromItsPlaceTakesThreeSecondsToWalkThereAndTakesItsItem) {
    auto* mario = Jack<JackMario>();
    Transform* place = level->JackPosition(mario->jackIndex);
    ASSERT_NE(place, nullptr);
    // Six units in 3 s means a walking speed of 2 units a second. The offset lies along z alone,
    // so the direction of the walk is known exactly.
    mario->transform()->SetPosition(place->position() + Vector3(0, 0, -6));
    Give(mario);
    ASSERT_TRUE(player->inventory->HasItem(ItemType::C2_Spanner));
    EXPECT_FLOAT_EQ(mario->WalkDuration(), 3.0f);

    mario->Interact();
    Step();
    EXPECT_FALSE(player->inventory->HasItem(ItemType::C2_Spanner));
    EXPECT_EQ(State(mario), "Walk");
    // With the single Step before it, about 2.92 s have passed. At a steady 2 units a second some
    // 0.17 units remain, more than the 0.1 checked below; the next 0.15 s lead past the 3 s mark.
    StepSeconds(2.9f);
    EXPECT_EQ(level->arrivedCount(), 0);
    EXPECT_GT(Vector3::Distance(mario->transform()->position(), place->position()), 0.1f);
    StepSeconds(0.15f);
    EXPECT_EQ(level->arrivedCount(), 1);
    EXPECT_LT(Vector3::Distance(mario->transform()->position(), place->position()), 0.01f);
    EXPECT_EQ(State(mario), "Idle");
    // He faces the way he walked.
    EXPECT_NEAR(mario->transform()->forward().z, 1.0f, 0.01f);
}

// What each kind does before it is given its item, and what it does besides walking once it is.
TEST_F(C2_Level1Test, EachKindOfJackWaitsInItsOwnWayAndReactsInItsOwnWay) {
    auto* dancer = Jack<JackDancing>();
    auto* dev = Jack<JackDev>();
    auto* mario = Jack<JackMario>();
    auto* matrix = Jack<JackMatrix>();
    auto* zombie = Jack<JackZombie>();
    ASSERT_TRUE(dancer && dev && mario && matrix && zombie);
    struct Case {
        AnimatedJack* jack;
        ItemType wants;
        const char* waiting;
    };
    const std::vector<Case> cases = {
        {dancer, ItemType::C2_Headphones, "Dance"}, {dev, ItemType::C2_Joystick, "Type"},
        {mario, ItemType::C2_Spanner, "Hop"},       {matrix, ItemType::C2_Pill, "Dodge"},
        {zombie, ItemType::C2_ZombieHand, "Shamble"},
    };
    std::vector<int> indices;
    for (const Case& c : cases) {
        EXPECT_EQ(c.jack->interWith, c.wants) << c.jack->gameObject()->name();
        EXPECT_EQ(State(c.jack), c.waiting) << c.jack->gameObject()->name();
        indices.push_back(c.jack->jackIndex);
    }
    // Sorted, the indices must be exactly 0 to 4, so no two Jacks share a place and none stays
    // empty. The order in which the Jacks were listed does not matter.
    std::sort(indices.begin(), indices.end());
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4}));

    ASSERT_NE(dancer->audioSource, nullptr);
    EXPECT_TRUE(dancer->audioSource->isPlaying());
    const float loud = dancer->audioSource->volume;
    EXPECT_GT(loud, 0.0f);
    Give(dancer);
    dancer->Interact();
    // The music must fade rather than stop: quieter but still audible after 0.5 s, silent by 1.05
    // s.
    StepSeconds(0.5f);
    EXPECT_LT(dancer->audioSource->volume, loud);
    EXPECT_GT(dancer->audioSource->volume, 0.0f);
    StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(dancer->audioSource->volume, 0.0f);

    const float ground = matrix->transform()->position().y;
    Give(matrix);
    matrix->Interact();
    StepSeconds(0.35f);
    EXPECT_FLOAT_EQ(matrix->transform()->position().y, JackMatrix::FloatHeight);
    // Rules out that he stood at FloatHeight from the start, in which case the check above would
    // pass without any movement.
    EXPECT_NE(ground, JackMatrix::FloatHeight);
}

TEST_F(C2_Level1Test, TheZombieWalksItsCircleFacingAlongItUntilItGetsItsHand) {
    auto* zombie = Jack<JackZombie>();
    ASSERT_NE(zombie, nullptr);
    ASSERT_NE(zombie->centerPoint, nullptr);
    const Vector3 centre = zombie->centerPoint->position();
    const float height = zombie->transform()->position().y;
    const float angle0 = zombie->angle();
    Vector3 last = zombie->transform()->position();
    for (int i = 0; i < 4; ++i) {
        StepSeconds(0.5f);
        const Vector3 at = zombie->transform()->position();
        const Vector3 off = at - centre;
        // The radius is measured in the horizontal plane only; the height is checked separately
        // and must not change.
        EXPECT_NEAR(std::sqrt(off.x * off.x + off.z * off.z), zombie->radius, 1e-3f);
        EXPECT_FLOAT_EQ(at.y, height);
        // He faces along his step: the tangent of the circle.
        Vector3 step = at - last;
        step.y = 0;
        const Vector3 forward = zombie->transform()->forward();
        // The step is a chord across half a second of the circle, so its direction lags the
        // tangent at the end by half the angle covered. A dot product of 0.99 leaves room for
        // about 8 degrees.
        EXPECT_GT(Vector3::Dot(forward, step.normalized()), 0.99f);
        last = at;
    }
    // Four rounds of 0.5 s make the 2 s in this product, so speed is an angle per second.
    EXPECT_NEAR(zombie->angle() - angle0, zombie->speed * 2.0f, 0.05f);

    Give(zombie);
    zombie->Interact();
    // Read straight after Interact with no frame between, so the circling has to end with the
    // handover itself.
    const float stoppedAt = zombie->angle();
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(zombie->angle(), stoppedAt);
    StepSeconds(zombie->WalkDuration() + 0.1f);
    EXPECT_LT(Vector3::Distance(zombie->transform()->position(), level->JackPosition(zombie->jackIndex)->position()), 0.01f);
}

}  // namespace
