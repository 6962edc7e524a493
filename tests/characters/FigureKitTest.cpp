// The figure kit: every figure template builds its body with materials, its animator knows the
// poses, and the rig visibly moves the limbs from pose to pose as the animator's state changes.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "characters/FigureLook.h"
#include "characters/FigureRig.h"
#include "characters/SpinningCat.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kFigures = fs::path(DEADLINE_TEST_DIR) / ".." / "assets" / "templates" / "figures";

// Figures that carry a rig of their own (the Inspector carries two, one per form).
const char* const kRigged[] = {"Human", "Gerald", "Jack", "Trixy", "InspectorHuman", "InspectorMonster", "Dog",
                               "Chicken", "Ghost", "BossDog"};

// Figures moved as a whole by a behaviour of their own, with no rig: the cat spins and bobs.
const char* const kWhole[] = {"Cat"};

// The lost Jacks: each on the Jack's body, waiting in a pose of its own.
struct JackCase {
    const char* name;
    FigurePose waiting;
};
const JackCase kJacks[] = {{"JackDancer", FigurePose::Dance}, {"JackDev", FigurePose::Type}, {"JackMario", FigurePose::Hop},
                           {"JackMatrix", FigurePose::Dodge}, {"JackZombie", FigurePose::Shamble}};

const FigurePose kPoses[] = {FigurePose::Idle, FigurePose::Walk, FigurePose::Run, FigurePose::Attack,
                             FigurePose::Dance, FigurePose::Death};

struct Limbs {
    std::map<std::string, Quaternion> rotation;
    std::map<std::string, Vector3> position;
};

class FigureKitTest : public test::EngineTest {
public:  // the dance helpers below read limbs too
    GameObject* Make(const std::string& name) { return PlaceTemplate("figures/" + name); }
    static Limbs Read(FigureRig* rig) {
        Limbs l;
        for (auto [name, t] : {std::pair<const char*, Transform*>{"model", rig->model.get()}, {"head", rig->head.get()},
                               {"leftArm", rig->leftArm.get()}, {"rightArm", rig->rightArm.get()},
                               {"leftLeg", rig->leftLeg.get()}, {"rightLeg", rig->rightLeg.get()}}) {
            l.rotation[name] = t->localRotation();
            l.position[name] = t->localPosition();
        }
        return l;
    }
    // The largest turn of any limb between two moments, in degrees.
    static float Difference(const Limbs& a, const Limbs& b) {
        float most = 0.0f;
        for (const auto& [name, q] : a.rotation) most = std::max(most, Quaternion::Angle(q, b.rotation.at(name)));
        return most;
    }
};

TEST_F(FigureKitTest, EveryFigureBuildsABodyWithMaterialsAndARigWiredToItsOwnParts) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kFigures)) files += entry.path().extension() == ".json";
    EXPECT_EQ(files, static_cast<int>(std::size(kRigged) + std::size(kJacks) + std::size(kWhole)) + 1)
        << "a figure template without a case here";
    for (const char* name : kRigged) {
        SCOPED_TRACE(name);
        GameObject* fig = Make(name);
        ASSERT_NE(fig, nullptr);
        auto* rig = fig->GetComponent<FigureRig>();
        ASSERT_NE(rig, nullptr);
        for (Transform* t : {rig->model.get(), rig->head.get(), rig->leftArm.get(), rig->rightArm.get(),
                             rig->leftLeg.get(), rig->rightLeg.get()}) {
            ASSERT_NE(t, nullptr);
            // The copy's own parts, never the template's.
            EXPECT_TRUE(t->IsChildOf(fig->transform()));
        }
        ASSERT_TRUE(rig->animator);
        ASSERT_TRUE(rig->animator->controller);
        for (const char* state : {"Idle", "Walk", "Run", "Attack", "Dance", "Death"})
            EXPECT_TRUE(rig->animator->HasState(0, Animator::StringToHash(state))) << state;
        std::vector<Renderer*> renderers = fig->GetComponentsInChildren<Renderer>(true);
        EXPECT_GT(renderers.size(), 8u);
        for (Renderer* r : renderers) EXPECT_TRUE(r->sharedMaterial()) << r->gameObject()->name();
        // A face: eyes at the front of the head (+z), where the figure looks.
        Transform* eye = rig->head->Find("eyeLeft");
        ASSERT_NE(eye, nullptr);
        EXPECT_GT(eye->position().z, rig->head->position().z);
    }
    for (const LogLine& line : Debug::Lines()) EXPECT_NE(line.type, LogType::Error) << line.message;
}

TEST_F(FigureKitTest, WholeFiguresBuildOneLitBodyWithAFaceInFrontAndTheirOwnBehaviour) {
    for (const char* name : kWhole) {
        SCOPED_TRACE(name);
        GameObject* fig = Make(name);
        ASSERT_NE(fig, nullptr);
        EXPECT_EQ(fig->GetComponent<FigureRig>(), nullptr);
        auto* cat = fig->GetComponent<SpinningCat>();
        ASSERT_NE(cat, nullptr);
        EXPECT_TRUE(cat->clipSimple);
        EXPECT_TRUE(cat->clipLong);
        EXPECT_GT(cat->clipLong->length(), cat->clipSimple->length());
        std::vector<Renderer*> renderers = fig->GetComponentsInChildren<Renderer>(true);
        EXPECT_GT(renderers.size(), 8u);
        for (Renderer* r : renderers) EXPECT_TRUE(r->sharedMaterial()) << r->gameObject()->name();
        Transform* head = fig->transform()->Find("model/head");
        ASSERT_NE(head, nullptr);
        Transform* eye = head->Find("eyeLeft");
        ASSERT_NE(eye, nullptr);
        EXPECT_GT(eye->position().z, head->position().z);
        // Something to tap: its collider holds the whole body.
        EXPECT_NE(fig->GetComponent<BoxCollider>(), nullptr);
    }
    for (const LogLine& line : Debug::Lines()) EXPECT_NE(line.type, LogType::Error) << line.message;
}

TEST_F(FigureKitTest, EachPoseOfTheAnimatorMovesTheLimbsAwayFromIdle) {
    for (const char* name : kRigged) {
        SCOPED_TRACE(name);
        GameObject* fig = Make(name);
        ASSERT_NE(fig, nullptr);
        auto* rig = fig->GetComponent<FigureRig>();
        Animator* animator = rig->animator.get();
        StepSeconds(0.3f);
        EXPECT_EQ(rig->CurrentPose(), FigurePose::Idle);
        const Limbs idle = Read(rig);
        for (FigurePose pose : kPoses) {
            if (pose == FigurePose::Idle) continue;
            SCOPED_TRACE(EnumName(pose));
            animator->SetTrigger(EnumName(pose));
            // Within half a second of the pose the limbs have left the idle stance (a ghost's sleeves
            // swing least).
            float most = 0.0f;
            for (int frame = 0; frame < 30; ++frame) {
                Step();
                most = std::max(most, Difference(idle, Read(rig)));
            }
            EXPECT_EQ(rig->CurrentPose(), pose);
            EXPECT_GT(most, 8.0f);
            animator->SetTrigger("Idle");
            Step();
        }
    }
}

// Each lost Jack is the Jack figure in a look of its own (own colours, no two alike), starts in
// its own pose, and walks and idles like any figure.
TEST_F(FigureKitTest, EachLostJackWaitsInItsOwnPoseAndWalksAndIdlesLikeAnyFigure) {
    std::vector<std::string> tops;
    for (const JackCase& c : kJacks) {
        SCOPED_TRACE(c.name);
        GameObject* fig = Make(c.name);
        ASSERT_NE(fig, nullptr);
        auto* rig = fig->GetComponent<FigureRig>();
        ASSERT_NE(rig, nullptr);
        ASSERT_TRUE(rig->animator && rig->animator->controller);
        for (Transform* t : {rig->model.get(), rig->head.get(), rig->leftArm.get(), rig->rightArm.get(),
                             rig->leftLeg.get(), rig->rightLeg.get()})
            ASSERT_TRUE(t && t->IsChildOf(fig->transform()));
        auto* look = fig->GetComponent<FigureLook>();
        ASSERT_NE(look, nullptr);
        const std::string top = std::to_string(look->topColor.r) + "," + std::to_string(look->topColor.g) + "," +
                                std::to_string(look->topColor.b) + "," + std::to_string(look->skinColor.g);
        EXPECT_EQ(std::count(tops.begin(), tops.end(), top), 0) << "looks like another Jack";
        tops.push_back(top);
        StepSeconds(0.3f);
        EXPECT_EQ(rig->CurrentPose(), c.waiting);
        const Limbs waiting = Read(rig);
        rig->animator->SetTrigger("Idle");
        StepSeconds(0.3f);
        EXPECT_EQ(rig->CurrentPose(), FigurePose::Idle);
        const Limbs idle = Read(rig);
        EXPECT_GT(Difference(waiting, idle), 8.0f);
        rig->animator->SetTrigger("Walk");
        float most = 0.0f;
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            most = std::max(most, Difference(idle, Read(rig)));
        }
        EXPECT_EQ(rig->CurrentPose(), FigurePose::Walk);
        EXPECT_GT(most, 8.0f);
    }
    for (const LogLine& line : Debug::Lines()) EXPECT_NE(line.type, LogType::Error) << line.message;
}

TEST_F(FigureKitTest, WalkingSwingsTheLegsAgainstEachOtherAndKeepsGoing) {
    GameObject* fig = Make("Human");
    auto* rig = fig->GetComponent<FigureRig>();
    rig->animator->SetTrigger("Walk");
    std::vector<float> leftAngles;
    for (int i = 0; i < 8; ++i) {
        StepSeconds(0.1f);
        // Legs swing about x: forward and back, never both the same way.
        const Vector3 left = rig->leftLeg->localRotation() * Vector3::down();
        const Vector3 right = rig->rightLeg->localRotation() * Vector3::down();
        if (std::fabs(left.z) > 0.05f) {
            EXPECT_LT(left.z * right.z, 0.0f) << "at step " << i;
        }
        leftAngles.push_back(left.z);
    }
    // Both ways within the strides shown.
    EXPECT_LT(*std::min_element(leftAngles.begin(), leftAngles.end()), -0.1f);
    EXPECT_GT(*std::max_element(leftAngles.begin(), leftAngles.end()), 0.1f);
}

TEST_F(FigureKitTest, DeathLaysTheFigureDownAndItStaysDown) {
    struct Case {
        const char* name;
        bool onItsSide;
    };
    for (Case c : {Case{"Human", false}, Case{"Dog", true}, Case{"InspectorMonster", false}}) {
        SCOPED_TRACE(c.name);
        GameObject* fig = Make(c.name);
        auto* rig = fig->GetComponent<FigureRig>();
        rig->animator->SetTrigger("Death");
        StepSeconds(3.0f);
        const Vector3 up = rig->model->rotation() * Vector3::up();
        EXPECT_LT(up.y, 0.1f);  // lying
        if (c.onItsSide) {
            EXPECT_GT(std::fabs(up.x), 0.9f);
        } else {
            EXPECT_GT(std::fabs(up.z), 0.9f);
        }
        EXPECT_EQ(rig->CurrentPose(), FigurePose::Death);
    }
}

TEST_F(FigureKitTest, StatesOfTheGamesOwnAnimatorsShowTheirPoses) {
    struct Case {
        const char* figure;
        const char* trigger;
        const char* state;
        FigurePose pose;
    };
    const Case cases[] = {
        {"InspectorMonster", "AttackMove", "AttackMove", FigurePose::Attack},
        {"InspectorMonster", "AttackTopDown", "AttackTopDown", FigurePose::Attack},
        {"InspectorMonster", "Freeze", "Freeze", FigurePose::Freeze},
        {"InspectorHuman", "Float", "Float", FigurePose::Float},
        // The Inspector's three dances of the finale, each its own.
        {"InspectorHuman", "Dance1", "Tango", FigurePose::Tango},
        {"InspectorHuman", "Dance2", "Swing", FigurePose::Swing},
        {"InspectorHuman", "Dance3", "March", FigurePose::March},
        // His plain dance, as other scenes use it, stays the plain one.
        {"InspectorHuman", "Dance", "Dance", FigurePose::Dance},
        {"Chicken", "Awake", "Awake", FigurePose::Idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.figure) + " " + c.trigger);
        GameObject* fig = Make(c.figure);
        auto* rig = fig->GetComponent<FigureRig>();
        rig->animator->SetTrigger(c.trigger);
        Step(2);
        EXPECT_TRUE(rig->animator->GetCurrentAnimatorStateInfo(0).IsName(c.state));
        EXPECT_EQ(rig->CurrentPose(), c.pose);
    }
    EXPECT_EQ(FigureRig::PoseFor("Dance2"), FigurePose::Dance);
    EXPECT_EQ(FigureRig::PoseFor("Sleep"), FigurePose::Idle);
}

// The finale's dances: each styled dance is its own, on the beat of its tune.
const FigurePose kStyledDances[] = {FigurePose::Tango, FigurePose::Swing, FigurePose::March,
                                    FigurePose::Pop,   FigurePose::Twist, FigurePose::Disco};

// The limbs at `count` even moments of `beats` beats of `pose`, starting `from` beats in; `bpm` 0
// counts the beats at the dance's own tempo.
std::vector<Limbs> Sample(FigureRig* rig, FigurePose pose, float from, float beats, int count, float bpm = 0.0f) {
    if (bpm <= 0.0f) bpm = FigureRig::DanceTempo(pose) > 0.0f ? FigureRig::DanceTempo(pose) : 120.0f;
    std::vector<Limbs> frames;
    for (int i = 0; i < count; ++i) {
        rig->ApplyPose(pose, (from + beats * static_cast<float>(i) / static_cast<float>(count)) * 60.0f / bpm);
        frames.push_back(FigureKitTest::Read(rig));
    }
    return frames;
}
std::vector<Limbs> OverABeat(FigureRig* rig, FigurePose pose) { return Sample(rig, pose, 0.0f, 1.0f, 8); }
// Two bars, every eighth note.
std::vector<Limbs> OverTwoBars(FigureRig* rig, FigurePose pose, float from, float bpm) {
    return Sample(rig, pose, from, 8.0f, 16, bpm);
}

// How far apart two dances look over the same moments: the largest limb turn between them.
float Apart(const std::vector<Limbs>& a, const std::vector<Limbs>& b) {
    float most = 0.0f;
    for (size_t i = 0; i < a.size(); ++i) most = std::max(most, FigureKitTest::Difference(a[i], b[i]));
    return most;
}

TEST_F(FigureKitTest, EachStyledDanceMovesTheLimbsItsOwnWayOverABeat) {
    GameObject* fig = Make("Human");
    auto* rig = fig->GetComponent<FigureRig>();
    Step();
    // Against Idle and the plain dance too: a styled dance is neither.
    std::vector<std::pair<FigurePose, std::vector<Limbs>>> seen = {
        {FigurePose::Idle, OverABeat(rig, FigurePose::Idle)}, {FigurePose::Dance, OverABeat(rig, FigurePose::Dance)}};
    for (FigurePose pose : kStyledDances) {
        SCOPED_TRACE(EnumName(pose));
        std::vector<Limbs> frames = OverABeat(rig, pose);
        // It moves within the beat, not one held stance.
        float moving = 0.0f;
        for (const Limbs& l : frames) moving = std::max(moving, Difference(frames.front(), l));
        EXPECT_GT(moving, 15.0f);
        for (const auto& [other, otherFrames] : seen) EXPECT_GT(Apart(frames, otherFrames), 20.0f) << "like " << EnumName(other);
        seen.emplace_back(pose, frames);
    }
}

TEST_F(FigureKitTest, EachStyledDanceKeepsTheTempoOfItsTune) {
    struct Case {
        FigurePose pose;
        float bpm;  // the tempo its tune is written in
    };
    const Case cases[] = {{FigurePose::Tango, 100.0f}, {FigurePose::Swing, 110.0f}, {FigurePose::March, 120.0f},
                          {FigurePose::Pop, 128.0f},   {FigurePose::Twist, 150.0f}, {FigurePose::Disco, 132.0f}};
    GameObject* fig = Make("Human");
    auto* rig = fig->GetComponent<FigureRig>();
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.pose));
        EXPECT_FLOAT_EQ(FigureRig::DanceTempo(c.pose), c.bpm);
        // Two bars of the tune on, every limb is where it was: the steps are bound to its beat.
        const std::vector<Limbs> first = OverTwoBars(rig, c.pose, 0.25f, c.bpm);
        EXPECT_LT(Apart(first, OverTwoBars(rig, c.pose, 8.25f, c.bpm)), 0.5f);
        EXPECT_LT(Apart(first, OverTwoBars(rig, c.pose, 16.25f, c.bpm)), 0.5f);
        // Two bars of a tune a little faster or slower on, the dancer is off the beat.
        EXPECT_GT(Apart(first, OverTwoBars(rig, c.pose, 8.25f, c.bpm * 1.08f)), 8.0f);
        EXPECT_GT(Apart(first, OverTwoBars(rig, c.pose, 8.25f, c.bpm * 0.92f)), 8.0f);
    }
    for (FigurePose other : {FigurePose::Idle, FigurePose::Walk, FigurePose::Dance})
        EXPECT_EQ(FigureRig::DanceTempo(other), 0.0f) << EnumName(other);
}

TEST_F(FigureKitTest, TheFinalesDancersAnimatorsTurnThePlainDanceCueIntoTheirOwnDance) {
    struct Case {
        const char* controller;
        const char* state;
        FigurePose pose;
    };
    const Case cases[] = {{"Animation/Figures/PopDancer", "Pop", FigurePose::Pop},
                          {"Animation/Figures/TwistDancer", "Twist", FigurePose::Twist},
                          {"Animation/Figures/DiscoDancer", "Disco", FigurePose::Disco}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        GameObject* fig = Make("Human");
        auto* rig = fig->GetComponent<FigureRig>();
        rig->animator->controller = Resources::Load<AnimatorController>(c.controller);
        ASSERT_TRUE(rig->animator->controller);
        Step();
        EXPECT_EQ(rig->CurrentPose(), FigurePose::Idle);
        rig->animator->SetTrigger("Dance");
        Step(2);
        EXPECT_TRUE(rig->animator->GetCurrentAnimatorStateInfo(0).IsName(c.state));
        EXPECT_EQ(rig->CurrentPose(), c.pose);
        // A bar of the dance is one loop of its state.
        const AnimatorStateInfo info = rig->animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_NEAR(info.length, 4.0f * 60.0f / FigureRig::DanceTempo(c.pose), 1e-3f);
        EXPECT_TRUE(info.loop);
        // The other cues a dancer of the finale gets still work.
        for (const char* cue : {"Run", "Attack", "Idle"}) {
            rig->animator->SetTrigger(cue);
            Step(2);
            EXPECT_TRUE(rig->animator->GetCurrentAnimatorStateInfo(0).IsName(cue)) << cue;
        }
    }
    for (const LogLine& line : Debug::Lines()) EXPECT_NE(line.type, LogType::Error) << line.message;
}

TEST_F(FigureKitTest, AttacksEndInTheStateTheFigureCameFrom) {
    // A biting dog keeps running; a hitting person stands again.
    GameObject* dog = Make("Dog");
    Animator* dogAnimator = dog->GetComponent<FigureRig>()->animator.get();
    dogAnimator->SetTrigger("Run");
    Step();
    dogAnimator->SetTrigger("Attack");
    StepSeconds(1.0f);
    EXPECT_TRUE(dogAnimator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    dogAnimator->SetBool("Idle", true);
    Step(2);
    EXPECT_TRUE(dogAnimator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    GameObject* human = Make("Human");
    Animator* humanAnimator = human->GetComponent<FigureRig>()->animator.get();
    humanAnimator->SetTrigger("Attack");
    StepSeconds(1.0f);
    EXPECT_TRUE(humanAnimator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(FigureKitTest, StartStateHoldsAPoseFromTheFirstFrame) {
    GameObject* tmpl = Resources::LoadTemplate("figures/Ghost");
    ASSERT_NE(tmpl, nullptr);
    tmpl->GetComponent<FigureRig>()->startState = "Dance";
    GameObject* ghost = Object::Instantiate(tmpl);
    tmpl->GetComponent<FigureRig>()->startState = "";
    Step(2);
    EXPECT_EQ(ghost->GetComponent<FigureRig>()->CurrentPose(), FigurePose::Dance);
}

TEST_F(FigureKitTest, TheGenericHumanTakesItsColoursFromItsLook) {
    GameObject* tmpl = Resources::LoadTemplate("figures/Human");
    ASSERT_NE(tmpl, nullptr);
    auto* look = tmpl->GetComponent<FigureLook>();
    ASSERT_NE(look, nullptr);
    const Color shirt = look->topColor;
    look->topColor = Color(1, 0, 0, 1);
    GameObject* red = Object::Instantiate(tmpl);
    look->topColor = shirt;
    GameObject* plain = Object::Instantiate(tmpl);
    Step();
    auto colorOf = [](GameObject* fig, const char* path) {
        return fig->transform()->Find(path)->gameObject()->GetComponent<Renderer>()->sharedMaterial()->color();
    };
    EXPECT_EQ(colorOf(red, "model/torso"), Color(1, 0, 0, 1));
    EXPECT_EQ(colorOf(red, "model/leftArm/leftSleeve"), Color(1, 0, 0, 1));
    EXPECT_EQ(colorOf(plain, "model/torso"), shirt);
    // Skin, trousers and shirt differ, so the parts read apart.
    EXPECT_NE(colorOf(plain, "model/head/skull"), colorOf(plain, "model/torso"));
    EXPECT_NE(colorOf(plain, "model/leftLeg/leftThigh"), colorOf(plain, "model/torso"));
    // The template's shared material stays as it was for every other figure.
    EXPECT_EQ(tmpl->transform()->Find("model/torso")->gameObject()->GetComponent<Renderer>()->sharedMaterial()->color(),
              Color(1, 1, 1, 1));
}

TEST_F(FigureKitTest, InspectorHasItsHumanBodyAndItsHiddenMonsterForm) {
    GameObject* inspector = Make("Inspector");
    ASSERT_NE(inspector, nullptr);
    Transform* body = inspector->transform()->Find("bodyFull");
    Transform* monster = inspector->transform()->Find("head");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(monster, nullptr);
    EXPECT_TRUE(body->gameObject()->activeSelf());
    EXPECT_FALSE(monster->gameObject()->activeSelf());
    ASSERT_NE(body->gameObject()->GetComponent<Animator>(), nullptr);
    ASSERT_NE(monster->gameObject()->GetComponent<Animator>(), nullptr);
    EXPECT_NE(body->Find("model/jetpackFire"), nullptr);
    for (const char* part : {"attackRadius", "freezeEffect", "laserEffect"})
        EXPECT_NE(inspector->transform()->Find(part), nullptr) << part;
    // Turning into the monster wakes its own rig.
    body->gameObject()->SetActive(false);
    monster->gameObject()->SetActive(true);
    auto* rig = monster->gameObject()->GetComponent<FigureRig>();
    rig->animator->SetTrigger("Freeze");
    StepSeconds(0.2f);
    EXPECT_EQ(rig->CurrentPose(), FigurePose::Freeze);
}

}  // namespace
