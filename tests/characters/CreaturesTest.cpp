// The first level's scares: chickens dropped one after another splat on the ground, toy trains
// roll out in a row, and each scare ends with Jack's frightened lines.
#include <algorithm>
#include <cmath>
#include <vector>

#include "EngineTest.h"
#include "GameTestSupport.h"
#include "characters/Chicken.h"
#include "characters/ChickenFall.h"
#include "characters/ToyController.h"
#include "core/SoundManager.h"
#include "dialog/DialogSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "trains/ToyTrain.h"

using namespace engine;

namespace {

// Each test builds its own small scene on top of the sound manager, dialog system and blood
// template that SetUp leaves ready. It runs one frame, triggers the scare or lets an object act by
// itself, then steps time and counts what the scene holds: chickens, trains, stains, queued
// dialogs and live sounds.
class CreaturesTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sound = test::MakeSoundManager();
        GameObject* dialogObject = GameObject::Create("Dialogs");
        auto* voice = dialogObject->AddComponent<AudioSource>();
        voice->playOnAwake = false;
        dialogs = dialogObject->AddComponent<DialogSystem>();
        dialogs->audioSource = voice;
        dialogs->subtitleText = GameObject::Create("Subtitle")->AddComponent<Text>();
        blood = Resources::CreateTemplate("Blood");
        // A turn other than identity, so the splat test can tell that the stain keeps the
        // template's rotation; the chicken there is spawned with identity.
        blood->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    }

    // A chicken template; `withBody` gives it the rigid body and box it falls with.
    GameObject* ChickenTemplate(bool withBody) {
        GameObject* tmpl = Resources::CreateTemplate("TestChicken");
        // The fall test looks for this 30 degree yaw on the dropped chickens, which shows that
        // they keep the template's rotation.
        tmpl->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
        if (withBody) {
            tmpl->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
            tmpl->AddComponent<Rigidbody>();
        }
        auto* chicken = tmpl->AddComponent<Chicken>();
        chicken->bloodPrefab = blood;
        chicken->deathSound = splat;
        return tmpl;
    }
    // The box is 1 high and centred at y -0.5, so its top lies at y = 0. The tag is the only thing
    // that differs between the floor that kills a chicken and the one that doesn't.
    GameObject* Ground(const char* tag) {
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        floor->SetTag(tag);
        return floor;
    }
    // Counts the sound manager's children that bear the clip's name and aren't marked for
    // destruction. It is a count of sounds still present, not a history, so read it soon after the
    // sound starts.
    int Played(const AudioClip* clip) const {
        int n = 0;
        for (Transform* child : sound->transform()->children())
            n += child->gameObject()->name() == clip->name() && !child->gameObject()->IsDestroyRequested();
        return n;
    }
    // The queue and the current sequence are checked before the type is read, so this is false,
    // not a null access, while nothing is being said.
    bool Speaking(DialogType type) const {
        return dialogs->queuedCount() > 0 && dialogs->currentSequence() && dialogs->currentSequence()->dialogType == type;
    }

    SoundManager* sound = nullptr;
    DialogSystem* dialogs = nullptr;
    GameObject* blood = nullptr;
    // Played tells clips apart by name alone, so each clip here needs a name of its own.
    AudioClip* splat = AudioClip::CreateSilence("Splat", 0.5f);
    AudioClip* cluck = AudioClip::CreateSilence("Cluck", 4.0f);
    AudioClip* whistle = AudioClip::CreateSilence("Whistle", 2.0f);
    AudioClip* wolves = AudioClip::CreateSilence("Wolves", 3.0f);
};

// With a delay of 1 the chickens come at 0, 1 and 2 seconds and the dialog one delay after the
// last, at 3. The checks fall just beside those moments: 0.95, 1.05, 2.05 and 3.05.
TEST_F(CreaturesTest, ThreeChickensFallASecondApartAroundThePointAndThenJackIsScared) {
    GameObject* point = GameObject::Create("FallPosition");
    point->transform()->SetPosition({5, 10, -3});
    auto* fall = GameObject::Create("Fall")->AddComponent<ChickenFall>();
    fall->fallPosition = point->transform();
    fall->chickenPrefab = ChickenTemplate(false);
    fall->chickenCount = 3;
    fall->delay = 1.0f;
    fall->startSound = cluck;
    Step();
    fall->StartFall();
    EXPECT_EQ(Played(cluck), 1);
    // The first chicken comes with the call itself, without waiting for the delay. The template
    // isn't counted.
    EXPECT_EQ(Object::FindObjectsOfType<Chicken>().size(), 1u);
    StepSeconds(0.95f);
    EXPECT_EQ(Object::FindObjectsOfType<Chicken>().size(), 1u);
    StepSeconds(0.1f);
    EXPECT_EQ(Object::FindObjectsOfType<Chicken>().size(), 2u);
    StepSeconds(1.0f);
    EXPECT_EQ(Object::FindObjectsOfType<Chicken>().size(), 3u);
    EXPECT_EQ(dialogs->queuedCount(), 0u);
    StepSeconds(1.0f);
    EXPECT_EQ(dialogs->queuedCount(), 1u);
    StepSeconds(0.1f);
    EXPECT_TRUE(Speaking(DialogType::Level1_OhShit));
    for (Chicken* chicken : Object::FindObjectsOfType<Chicken>()) {
        Vector3 at = chicken->transform()->position();
        // Offsets from the point at x 5, z -3: a chicken at x 3, z -2 gives dx -2 and dz 1.
        float dx = at.x - 5, dz = at.z + 3;
        // Whole-unit offsets of -2 to 1.
        EXPECT_GE(dx, -2.0f);
        EXPECT_LE(dx, 1.0f);
        EXPECT_GE(dz, -2.0f);
        EXPECT_LE(dz, 1.0f);
        EXPECT_FLOAT_EQ(dx, std::round(dx));
        // Exact, because this template has no rigid body and so stays at the height where it was
        // spawned.
        EXPECT_EQ(at.y, 10.0f);
        EXPECT_LT(Quaternion::Angle(chicken->transform()->rotation(), Quaternion::Euler(0, 30, 0)), 0.01f);
    }
}

// The point stays at the origin, so a chicken's x is its offset. If the four offsets are equally
// likely, 60 chickens miss a given one with a chance of 0.75^60, about 3 in 100 million.
TEST_F(CreaturesTest, OverManyFallsTheChickensLandOnEveryOffsetFromMinusTwoToOne) {
    GameObject* point = GameObject::Create("FallPosition");
    auto* fall = GameObject::Create("Fall")->AddComponent<ChickenFall>();
    fall->fallPosition = point->transform();
    fall->chickenPrefab = ChickenTemplate(false);
    fall->chickenCount = 60;
    fall->delay = 0.0f;
    Step();
    fall->StartFall();
    StepSeconds(2.0f);
    std::vector<int> xs(4, 0);
    for (Chicken* chicken : Object::FindObjectsOfType<Chicken>()) {
        int x = static_cast<int>(std::lround(chicken->transform()->position().x));
        ASSERT_GE(x, -2);
        ASSERT_LE(x, 1);
        // Shifts -2..1 to the indices 0..3. The asserts above end the test before a stray offset
        // could index outside the vector.
        ++xs[static_cast<size_t>(x + 2)];
    }
    for (int n : xs) EXPECT_GT(n, 0);
}

TEST_F(CreaturesTest, AChickenSplatsOnTheGroundLeavingBloodAndLiesStill) {
    Ground("Ground");
    GameObject* chicken = Object::Instantiate(ChickenTemplate(true), Vector3(1, 3, 2), Quaternion::identity());
    Step();
    auto* body = chicken->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // The push on the first frame: already moving down before gravity could do much.
    Step();
    // Under a gravity of 9.81, two frames of 1/60 second add only about 0.33 of speed, so passing
    // 0.5 takes the push.
    EXPECT_LT(body->velocity().y, -0.5f);
    auto* bird = chicken->GetComponent<Chicken>();
    // Stops on the frame of death, so the splat is counted while its sound is still there. The 2
    // second limit is ample: free fall from 3 units takes under 0.8.
    for (float t = 0; t < 2.0f && !bird->isDead(); t += 1.0f / 60.0f) Step();
    ASSERT_TRUE(bird->isDead());
    EXPECT_EQ(Played(splat), 1);
    // One more frame, so that a removal put off to the end of a frame has happened as well.
    Step();
    EXPECT_EQ(chicken->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(chicken->GetComponent<BoxCollider>(), nullptr);
    GameObject* left = GameObject::Find("Blood(Clone)");
    ASSERT_NE(left, nullptr);
    EXPECT_NEAR(left->transform()->position().x, 1.0f, 0.2f);
    // 0.15 is half the chicken's 0.3 box, the height of its centre when it rests on the floor.
    EXPECT_NEAR(left->transform()->position().y, 0.15f, 0.2f);
    EXPECT_LT(Quaternion::Angle(left->transform()->rotation(), Quaternion::Euler(90, 0, 0)), 0.01f);
    const Vector3 lying = chicken->transform()->position();
    StepSeconds(1.0f);
    EXPECT_EQ(chicken->transform()->position(), lying);
    // One splat, one stain.
    int stains = 0;
    for (Transform* t : Object::FindObjectsOfType<Transform>()) stains += t->gameObject()->name() == "Blood(Clone)";
    EXPECT_EQ(stains, 1);
}

TEST_F(CreaturesTest, AChickenThatHitsAnythingButTheGroundKeepsItsBody) {
    Ground("Untagged");
    GameObject* chicken = Object::Instantiate(ChickenTemplate(true), Vector3(0, 2, 0), Quaternion::identity());
    // Long enough for the 2 unit drop, about 0.64 seconds in free fall, so the checks below speak
    // of a chicken that has landed.
    StepSeconds(2.0f);
    EXPECT_FALSE(chicken->GetComponent<Chicken>()->isDead());
    EXPECT_NE(chicken->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(GameObject::Find("Blood(Clone)"), nullptr);
    EXPECT_EQ(Played(splat), 0);
}

// The dialog is due at 0.5 * 4 = 2 seconds, so the queue is checked at 1.9 and again at 2.1.
TEST_F(CreaturesTest, FourToysComeTwoUnitsApartAndJackIsScaredAfterDelayTimesFour) {
    GameObject* first = GameObject::Create("FirstToy");
    first->transform()->SetPosition({4, -1, -6});
    GameObject* toy = Resources::CreateTemplate("Toy");
    toy->AddComponent<ToyTrain>()->speed = 0.0f;  // standing still, to measure where they appear
    auto* toys = GameObject::Create("Toys")->AddComponent<ToyController>();
    toys->firstToyPosition = first->transform();
    toys->toyPrefab = toy;
    toys->toyCount = 4;
    toys->delay = 0.5f;
    toys->startTrainSound = whistle;
    toys->startSound = wolves;
    Step();
    toys->CreateToys();
    EXPECT_EQ(Played(whistle), 1);
    // CreateToys starts only the whistle; the wolves wait for PlayWolfs.
    EXPECT_EQ(Played(wolves), 0);
    StepSeconds(1.9f);
    std::vector<ToyTrain*> made = Object::FindObjectsOfType<ToyTrain>();
    ASSERT_EQ(made.size(), 4u);
    std::vector<float> zs;
    for (ToyTrain* t : made) {
        EXPECT_EQ(t->transform()->position().x, 4.0f);
        zs.push_back(t->transform()->position().z);
    }
    // Sorted so the check doesn't depend on the order in which the trains are found. The expected
    // z values are -6, -4, -2 and 0.
    std::sort(zs.begin(), zs.end());
    for (size_t i = 0; i < zs.size(); ++i) EXPECT_NEAR(zs[i], -6.0f + 2.0f * static_cast<float>(i), 1e-4f);
    EXPECT_EQ(dialogs->queuedCount(), 0u);
    StepSeconds(0.2f);
    EXPECT_EQ(dialogs->queuedCount(), 1u);
    toys->PlayWolfs();
    EXPECT_EQ(Played(wolves), 1);
}

TEST_F(CreaturesTest, AToyTrainTurnsSideOnAndRollsAlongZAtItsSpeed) {
    GameObject* go = GameObject::Create("Toy");
    go->transform()->SetPositionAndRotation({1, 0, 2}, Quaternion::Euler(0, 10, 0));
    go->AddComponent<ToyTrain>()->speed = 1.5f;
    Step();
    EXPECT_LT(Quaternion::Angle(go->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
    // Read after the first frame, so any movement in that frame is left out. From here 1.5 * 2
    // seconds gives 3 units, and the tolerance is just over one frame's travel of 0.025.
    const float z = go->transform()->position().z;
    StepSeconds(2.0f);
    EXPECT_NEAR(go->transform()->position().z - z, 3.0f, 0.03f);
    // The train faces side on yet moves along the world's z, so x must not change at all.
    EXPECT_EQ(go->transform()->position().x, 1.0f);
}

}  // namespace
