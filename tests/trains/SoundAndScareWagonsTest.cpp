// The sound wagons and the scare wagons: a sound wagon plays its sound and reads its double
// mark, the marks are right only for exactly the true wagons; a scare wagon opens once from its
// button and tells the level to scare.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameTestSupport.h"
#include "core/SoundManager.h"
#include "interaction/InteractionTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "puzzles/WallMarkDouble.h"
#include "trains/IScareCanvasListener.h"
#include "trains/OpenWagonButton2.h"
#include "trains/WagonOpenable2.h"
#include "trains/WagonSound.h"

using namespace engine;

namespace {

// One-shot copies of `clip` made under the sound manager so far.
int Played(const SoundManager* sound, const AudioClip* clip) {
    int n = 0;
    // Copies are told apart by object name alone, so two clips that a test wants to count
    // separately need different names.
    for (Transform* child : sound->transform()->children())
        if (child->gameObject()->name() == clip->name()) ++n;
    return n;
}

// Fixture for the sound wagons. The sound manager is made before any wagon, and its children serve
// as the record of what was played.
class SoundWagonTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sound = test::MakeSoundManager();
    }

    // A sound wagon with its double mark on a child, as on the kit wagon's side.
    WagonSound* MakeWagon(bool isTrue, bool withMark = true) {
        GameObject* go = GameObject::Create("SoundWagon");
        auto* wagon = go->AddComponent<WagonSound>();
        wagon->isTrueWagon = isTrue;
        // The clip is far longer than the test runs, so a copy that lasted as long as its clip
        // would still be there to count.
        wagon->currentSound = AudioClip::CreateSilence("Moo", 30.0f);
        // Without a mark the wagon has no WallMarkDouble anywhere below it, which is the case
        // isMarked has to answer with false.
        if (withMark) {
            GameObject* side = GameObject::Create("wallMark", go->transform());
            side->AddComponent<MeshRenderer>()->SetMaterial(Material::Create());
            side->AddComponent<BoxCollider>();
            auto* mark = side->AddComponent<WallMarkDouble>();
            mark->texturesTrue = Texture2D::Create("Tick", 4, 4);
            mark->texturesFalse = Texture2D::Create("Blank", 4, 4);
        }
        return wagon;
    }
    // Needs a wagon made with a mark, since the component found is used directly. Every call flips
    // the mark, so two calls leave it as it was.
    static void Mark(WagonSound* wagon) { wagon->GetComponentInChildren<WallMarkDouble>()->Interact(); }

    SoundManager* sound = nullptr;
};

TEST_F(SoundWagonTest, PlaySoundPlaysTheWagonsSoundThroughTheSoundManager) {
    WagonSound* wagon = MakeWagon(true);
    Step();
    wagon->PlaySound();
    wagon->PlaySound();
    // Two calls leave two copies side by side: the second neither replaces the first nor is
    // swallowed by it.
    EXPECT_EQ(Played(sound, wagon->currentSound.get()), 2);
}

TEST_F(SoundWagonTest, AWagonIsMarkedWhileItsDoubleMarkShowsTrue) {
    WagonSound* wagon = MakeWagon(false);
    WagonSound* bare = MakeWagon(false, false);
    Step();
    EXPECT_FALSE(wagon->isMarked());
    Mark(wagon);
    EXPECT_TRUE(wagon->isMarked());
    Mark(wagon);
    EXPECT_FALSE(wagon->isMarked());
    // A wagon with no mark to read counts as unmarked.
    EXPECT_FALSE(bare->isMarked());
}

TEST_F(SoundWagonTest, TheMarksAreRightOnlyForExactlyTheTrueWagons) {
    // Both lists run in parallel: entry i of isTrue and of marked describe the same wagon. The
    // last row has nothing to mark, so leaving everything blank is the right answer there.
    struct Case {
        const char* name;
        std::vector<bool> isTrue;
        std::vector<bool> marked;
        bool right;
    };
    const std::vector<Case> cases{
        {"all true ones marked", {true, false, true, false}, {true, false, true, false}, true},
        {"one wrong wagon besides all right ones", {true, false, true, false}, {true, true, true, false}, false},
        {"a true one left out", {true, false, true, false}, {true, false, false, false}, false},
        {"nothing marked", {true, false, true, false}, {false, false, false, false}, false},
        {"swapped", {true, false}, {false, true}, false},
        {"no true wagon and nothing marked", {false, false}, {false, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<WagonSound*> wagons;
        for (bool t : c.isTrue) wagons.push_back(MakeWagon(t));
        Step();
        for (size_t i = 0; i < wagons.size(); ++i)
            if (c.marked[i]) Mark(wagons[i]);
        // The check is static and is handed no wagons, so it judges the ones that exist at that
        // moment.
        EXPECT_EQ(WagonSound::AreMarksRight(), c.right);
        // The wagons must be gone at once, before the next row. True wagons left unmarked by an
        // earlier row would otherwise make the last row, which expects true, come out false.
        for (WagonSound* w : wagons) Object::DestroyImmediate(w->gameObject());
    }
}

// Stands in for the star level's scare canvas.
class ScareProbe : public Behaviour, public IScareCanvasListener {
public:
    // Counting instead of setting a flag lets the test tell one scare from two.
    void OpenScareCanvas() override { ++scares; }
    int scares = 0;
};

// Fixture for the scare wagon taken from its template and pressed through a simulated click, so
// the placing of the button matters as well as the code behind it.
class ScareWagonTest : public test::InteractionTest {
protected:
    // The kit's scare wagon turned to face the eye, its button 2 units ahead on the line of sight.
    WagonOpenable2* PlaceKit(float x = 2.3f) {
        GameObject* kit = PlaceTemplate("props/ScareWagon");
        // The callers assert on the result, so a template that can't be placed fails the test
        // there instead of crashing it.
        if (!kit) return nullptr;
        // The half turn negates local x and z. A part at local x 2.3 therefore lands at world x 0
        // when the wagon stands at x 2.3.
        kit->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
        kit->transform()->SetPosition({x, -1.5f, 3.35f});
        return kit->GetComponent<WagonOpenable2>();
    }
};

TEST_F(ScareWagonTest, AClickOnTheButtonLiftsTheLidOnceAndTheLevelScares) {
    // The probe sits on an object of its own and is never handed to the wagon, so the wagon has to
    // find its listener by itself.
    auto* level = GameObject::Create("Level")->AddComponent<ScareProbe>();
    WagonOpenable2* wagon = PlaceKit();
    ASSERT_NE(wagon, nullptr);
    Transform* lid = wagon->wagonTop->transform();
    auto* cap = wagon->transform()->Find("wagon/openButton/cap")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(cap, nullptr);
    Step(2);
    // Taken before the click, as the pose the wagon must have remembered as its start.
    const Vector3 closed = lid->localEulerAngles();
    EXPECT_EQ(wagon->startEuler(), closed);
    EXPECT_FALSE(wagon->isOpen);

    Click();
    EXPECT_TRUE(wagon->isOpen);
    EXPECT_EQ(level->scares, 1);
    // The button's cap is fully pressed right after the click and has come back out by the time
    // the lid is up.
    EXPECT_FLOAT_EQ(cap->GetBlendShapeWeight(0), 100.0f);
    StepSeconds(WagonOpenable2::OpenDuration + 0.05f);
    // Compared as an angle between rotations because different Euler triples can describe the same
    // turn.
    EXPECT_LT(Quaternion::Angle(lid->localRotation(), Quaternion::Euler(wagon->openRotation)), 0.5f);
    EXPECT_FLOAT_EQ(cap->GetBlendShapeWeight(0), 0.0f);

    // Open already: a second click scares no more and leaves the lid up.
    Click();
    // Open is called directly too, so the guard against a second opening is shown to hold for
    // callers other than the button.
    wagon->Open();
    EXPECT_EQ(level->scares, 1);
    StepSeconds(0.6f);
    EXPECT_LT(Quaternion::Angle(lid->localRotation(), Quaternion::Euler(wagon->openRotation)), 0.5f);
}

TEST_F(ScareWagonTest, OpeningAnOpenWagonPlaysNoSound) {
    WagonOpenable2* wagon = PlaceKit();
    ASSERT_NE(wagon, nullptr);
    wagon->openClip = AudioClip::CreateSilence("Creak", 30.0f);
    Step();
    wagon->Open();
    wagon->Open();
    EXPECT_EQ(Played(wagon->openClip.get()), 1);
}

TEST_F(ScareWagonTest, AClickOnTheWagonsSideOpensNothing) {
    // At x 0 the wagon is shifted by 2.3 units, which carries the button off the line of sight
    // while the wagon's side stays in it.
    WagonOpenable2* wagon = PlaceKit(0.0f);
    ASSERT_NE(wagon, nullptr);
    Step(2);
    Click();
    EXPECT_FALSE(wagon->isOpen);
}

TEST_F(ScareWagonTest, AButtonOnNoScareWagonSaysSo) {
    auto* button = GameObject::Create("LooseButton")->AddComponent<OpenWagonButton2>();
    // Nothing above the button is a wagon, so the press must end in a message that names the
    // object.
    button->Interact();
    EXPECT_TRUE(test::Logged("OpenWagonButton2: 'LooseButton' sits on no scare wagon"));
}

}  // namespace
