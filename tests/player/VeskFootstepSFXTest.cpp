#include "PlayerTestScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "player/Player.h"
#include "player/footsteps/VeskFootstepSFX.h"

using namespace engine;
using Vesk::MoveConditions;
using Vesk::VeskFootstepSFX;

namespace {

// Carries the body along at a set speed every physics step (before the footsteps measure).
class Carrier : public Behaviour {
public:
    Vector3 velocity;
    void FixedUpdate() override { transform()->SetPosition(transform()->position() + velocity * Time::deltaTime()); }
};

// A floor (top at y = 0) and a capsule body whose feet hover 0.05 above it, with footsteps
// from a two-clip set: every step flips the set's previous index, which the test counts.
class VeskFootstepSFXTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({200, 1, 200});

        steps = new Vesk::StepData();
        Resources::Adopt(steps);
        steps->stepSFX = {Ref<AudioClip>(AudioClip::CreateSilence("StepA", 0.05f)),
                          Ref<AudioClip>(AudioClip::CreateSilence("StepB", 0.05f))};
    }
    // The body with its feet at `feet`.
    void MakeBody(Vector3 feet) {
        body = GameObject::Create("Body");
        body->transform()->SetPosition(feet + Vector3(0, 0, 0));
        carrier = body->AddComponent<Carrier>();
        auto* capsule = body->AddComponent<CharacterController>();
        capsule->SetCenter({0, 1, 0});
        source = body->AddComponent<AudioSource>();
        source->playOnAwake = false;
        player = body->AddComponent<Vesk::Player>();
        footsteps = body->AddComponent<VeskFootstepSFX>();
        footsteps->baseStepData = steps;
        footsteps->audioSource = source;
        lastIndex = steps->previousStepIndex;
    }
    // Runs frames, counting the steps heard.
    int CountSteps(float seconds) {
        int n = 0;
        int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Step();
            n += Heard();
        }
        return n;
    }
    int Heard() {
        int changed = steps->previousStepIndex != lastIndex ? 1 : 0;
        lastIndex = steps->previousStepIndex;
        return changed;
    }

    Vesk::StepData* steps = nullptr;
    GameObject* body = nullptr;
    Carrier* carrier = nullptr;
    AudioSource* source = nullptr;
    Vesk::Player* player = nullptr;
    VeskFootstepSFX* footsteps = nullptr;
    int lastIndex = 0;
};

TEST_F(VeskFootstepSFXTest, AStepEveryHalfUnitWithTheExcessDropped) {
    MakeBody({0, 0.05f, 0});
    Step();
    ASSERT_EQ(CountSteps(0.5f), 0);  // standing still
    // 0.12 a physics step: the fifth step of travel reaches 0.6, plays, and starts again at 0.
    carrier->velocity = {6, 0, 0};
    int n = CountSteps(2.0f);
    EXPECT_GE(n, 19);
    EXPECT_LE(n, 20);  // 24 if the 0.1 over each time were kept
}

TEST_F(VeskFootstepSFXTest, NoStepWhileTheLastOneStillSoundsAndTheDistanceIsKept) {
    steps->stepSFX = {Ref<AudioClip>(AudioClip::CreateSilence("LongA", 0.35f)),
                      Ref<AudioClip>(AudioClip::CreateSilence("LongB", 0.35f))};
    MakeBody({0, 0.05f, 0});
    Step();
    carrier->velocity = {6, 0, 0};
    int n = CountSteps(2.0f);
    EXPECT_GE(n, 4);
    EXPECT_LE(n, 6);
    // Blocked by a playing clip, travel goes on counting past the interval.
    ASSERT_TRUE(source->isPlaying());
    float seen = 0.0f;
    while (source->isPlaying()) {
        seen = std::max(seen, footsteps->distanceTraveled);
        Step();
    }
    EXPECT_GT(seen, 0.5f);
}

TEST_F(VeskFootstepSFXTest, TheFirstPhysicsStepMeasuresFromTheOriginAndSteps) {
    MakeBody({10, 0.05f, 0});
    EXPECT_EQ(CountSteps(0.1f), 1);
    EXPECT_EQ(CountSteps(1.0f), 0);
    // So does the first physics step after a teleport.
    body->transform()->SetPosition({14, 0.05f, 0});
    EXPECT_EQ(CountSteps(0.1f), 1);
}

TEST_F(VeskFootstepSFXTest, WalkingRunningAndLandingStepAtOnceOtherConditionsDoNot) {
    MakeBody({0, 0.05f, 0});
    Step();
    Heard();
    struct Case {
        MoveConditions condition;
        bool step;
    };
    const Case cases[] = {{MoveConditions::Walk, true}, {MoveConditions::Idle, false}, {MoveConditions::Run, true},
                          {MoveConditions::Jump, false}, {MoveConditions::Fall, false}, {MoveConditions::Fell, true},
                          {MoveConditions::Sit, false},  {MoveConditions::Climb, false}, {MoveConditions::Lean, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.condition));
        source->Stop();
        body->transform()->SetPosition(body->transform()->position() + Vector3(0.3f, 0, 0));
        player->ChangeMoveCondition(c.condition);
        EXPECT_EQ(Heard(), c.step ? 1 : 0);
        // Travel is measured afresh from the change.
        EXPECT_EQ(footsteps->lastStepPosition, body->transform()->position());
    }
}

TEST_F(VeskFootstepSFXTest, NothingBelowTheFeetPlaysNoStepButStillResetsTheDistance) {
    MakeBody({0, 3.0f, 0});  // 3 units above the floor, beyond the 0.5 probe
    Step();
    carrier->velocity = {6, 0, 0};
    float most = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Step();
        EXPECT_EQ(Heard(), 0);
        most = std::max(most, footsteps->distanceTraveled);
    }
    EXPECT_LT(most, 0.5f);
    player->ChangeMoveCondition(MoveConditions::Walk);
    EXPECT_EQ(Heard(), 0);
}

// The real player walking on the test scene's floor with the game's step set.
class FootstepsOnThePlayerTest : public test::PlayerSceneTest {};

TEST_F(FootstepsOnThePlayerTest, WalkingStepsAtOnceThenAboutEveryHalfUnit) {
    GameObject* tmpl = Resources::LoadTemplate("Player");
    GameObject* bodyObject = Object::Instantiate(tmpl, Vector3(25, 0, -20), Quaternion::identity());
    auto* feet = GameObject::Create("Feet", bodyObject->transform())->AddComponent<AudioSource>();
    feet->playOnAwake = false;
    auto* footsteps = bodyObject->AddComponent<VeskFootstepSFX>();
    footsteps->baseStepData = Resources::Load<Vesk::StepData>("StepsData/Concrete");
    ASSERT_TRUE(footsteps->baseStepData);
    footsteps->audioSource = feet;
    player = bodyObject->GetComponent<Vesk::Player>();
    player->playerData = data;
    player->Initialize(&input, &sensitive);
    Step(30);
    ASSERT_FALSE(feet->isPlaying());

    int steps = 0;
    int last = footsteps->baseStepData->previousStepIndex;
    auto count = [&] {
        if (footsteps->baseStepData->previousStepIndex != last) ++steps;
        last = footsteps->baseStepData->previousStepIndex;
    };
    input.move = {0, 1};
    Step();
    count();
    EXPECT_EQ(steps, 1);  // starting to walk
    Vector3 start = bodyObject->transform()->position();
    for (int i = 0; i < 120; ++i) {
        Step();
        count();
    }
    float walked = Vector3::Distance(bodyObject->transform()->position(), start);
    ASSERT_GT(walked, 3.0f);
    EXPECT_GE(steps, 1 + static_cast<int>(walked / 0.6f));
    EXPECT_LE(steps, 2 + static_cast<int>(walked / 0.5f));
}

}  // namespace
