// The pairs game's wagons: a button lifts the lid, the character inside grows up into view and
// the pairs game hears of it; a ghost screams and pulls its lid shut a second later.
#include <cmath>

#include "EngineTest.h"
#include "GameTestSupport.h"
#include "core/SoundManager.h"
#include "interaction/OpenableCharacter.h"
#include "interaction/OpenableGhost.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSettings.h"
#include "trains/IOpenWagonListener.h"
#include "trains/OpenWagonButton.h"
#include "trains/WagonOpenable.h"

using namespace engine;

namespace {

// Stands in for the pairs game.
class PairsProbe : public Behaviour, public IOpenWagonListener {
public:
    // A count, so that an opening reported twice would show.
    void OnOpen() override { ++opened; }
    int opened = 0;
};

// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Angle between two local rotations, degrees.
float AngleBetween(Vector3 a, Vector3 b) { return Quaternion::Angle(Quaternion::Euler(a), Quaternion::Euler(b)); }

// Fixture that builds a wagon by hand: lid, place for the character, button and a listener on a
// separate object. The wagon has no character until a test calls InitCharacter.
class WagonOpenableTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sound = test::MakeSoundManager();
        GameObject* root = GameObject::Create("Wagon");
        // Away from the origin, so that mixing up local and world positions would show.
        root->transform()->SetPosition({3, 0, -2});
        lid = GameObject::Create("wagonTop");
        // False keeps the local pose instead of the world pose, so the part sits relative to the
        // wagon.
        lid->transform()->SetParent(root->transform(), false);
        lid->transform()->SetLocalPosition({0, 3, -1.3f});
        lid->transform()->SetLocalEulerAngles({0, 0, 0});
        place = GameObject::Create("characterPlace");
        place->transform()->SetParent(root->transform(), false);
        place->transform()->SetLocalPosition({0, 0.86f, 0});
        wagon = root->AddComponent<WagonOpenable>();
        wagon->wagonTop = lid;
        wagon->characterPlace = place;
        // Turns the lid back past upright. Such an angle may be read back as 260 instead of -100,
        // which is why the lid is checked through the angle between rotations.
        wagon->openRotation = {-100, 0, 0};
        wagon->openClip = creak;
        GameObject* buttonObject = GameObject::Create("openButton");
        buttonObject->transform()->SetParent(root->transform(), false);
        button = buttonObject->AddComponent<OpenWagonButton>();
        button->clickSound = click;
        pairs = GameObject::Create("Pairs")->AddComponent<PairsProbe>();
    }
    GameObject* CharacterTemplate(OpenableWagonType type) {
        GameObject* tmpl = Resources::CreateTemplate("Kermit");
        // The turn and the uneven scale differ from the defaults, so a test can see that both
        // survive being placed, flattened and grown back.
        tmpl->transform()->SetLocalEulerAngles({0, 90, 0});
        tmpl->transform()->SetLocalScale({0.8f, 1.2f, 0.8f});
        tmpl->AddComponent<OpenableCharacter>()->type = type;
        return tmpl;
    }
    GameObject* GhostTemplate() {
        GameObject* tmpl = Resources::CreateTemplate("Ghost");
        auto* scream = tmpl->AddComponent<AudioSource>();
        // Silent until told otherwise, so a playing scream proves that the opening started it.
        scream->playOnAwake = false;
        scream->clip = AudioClip::CreateSilence("Scream", 3.0f);
        auto* ghost = tmpl->AddComponent<OpenableGhost>();
        // The type is set by hand besides using the ghost component, so the template is a ghost in
        // both respects.
        ghost->type = OpenableWagonType::Ghost;
        ghost->ghostSound = scream;
        return tmpl;
    }
    // Leaves out copies whose destruction is already requested, since they can stay attached for a
    // while after that.
    int Played(const AudioClip* clip) const {
        int n = 0;
        for (Transform* child : sound->transform()->children())
            n += child->gameObject()->name() == clip->name() && !child->gameObject()->IsDestroyRequested();
        return n;
    }
    float LidFromOpen() const { return AngleBetween(lid->transform()->localEulerAngles(), wagon->openRotation); }
    float LidFromClosed() const { return AngleBetween(lid->transform()->localEulerAngles(), {0, 0, 0}); }
    // Needs a wagon whose character is set. The y scale is the measure of how far the character
    // has risen: 0 is hidden, the template's own value is fully up.
    float CharacterY() const { return wagon->character()->transform()->localScale().y; }

    SoundManager* sound = nullptr;
    WagonOpenable* wagon = nullptr;
    OpenWagonButton* button = nullptr;
    PairsProbe* pairs = nullptr;
    GameObject* lid = nullptr;
    GameObject* place = nullptr;
    // Both clips outlast the longest test by far, so a sound ending by itself can't lower a count.
    AudioClip* creak = AudioClip::CreateSilence("Creak", 20.0f);
    AudioClip* click = AudioClip::CreateSilence("Click", 20.0f);
};

TEST_F(WagonOpenableTest, InitCharacterSitsItInThePlaceFlattenedAndOpenGrowsItBack) {
    Step();
    wagon->InitCharacter(CharacterTemplate(OpenableWagonType::Kermit));
    GameObject* character = wagon->character();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->transform()->parent(), place->transform());
    // World positions are compared, so the character really stands at the place and not merely at
    // the same local numbers.
    ExpectNear(character->transform()->position(), place->transform()->position());
    EXPECT_LT(AngleBetween(character->transform()->localEulerAngles(), {0, 90, 0}), 0.1f);
    ExpectNear(character->transform()->localScale(), {0.8f, 0, 0.8f});
    // Flattening loses the original height, so the wagon keeps the full scale to grow the
    // character back to.
    ExpectNear(wagon->startCharacterLocalScale, {0.8f, 1.2f, 0.8f});
    EXPECT_TRUE(wagon->isHaveCharacter);
    ASSERT_TRUE(wagon->myCharacter);
    EXPECT_EQ(wagon->myCharacter->type, OpenableWagonType::Kermit);
    StepSeconds(1.0f);
    EXPECT_NEAR(CharacterY(), 0.0f, 1e-4f) << "it stays hidden until the wagon opens";

    wagon->Open();
    EXPECT_TRUE(wagon->isOpen);
    EXPECT_EQ(Played(creak), 1);
    EXPECT_EQ(pairs->opened, 1);
    // Partway through: a height strictly between the two ends shows that the character grows
    // gradually and doesn't jump.
    StepSeconds(0.25f);
    EXPECT_GT(CharacterY(), 0.1f);
    EXPECT_LT(CharacterY(), 1.1f);
    // 0.6 seconds after the opening in all, by which time both lid and character have arrived.
    StepSeconds(0.35f);
    EXPECT_NEAR(CharacterY(), 1.2f, 1e-3f);
    EXPECT_LT(LidFromOpen(), 0.5f);
    // Longer than the one second after which a ghost's wagon shuts.
    StepSeconds(2.0f);
    EXPECT_TRUE(wagon->isOpen) << "only a ghost's wagon shuts by itself";
}

TEST_F(WagonOpenableTest, OpeningAnOpenWagonAgainPlaysNoSoundAndChangesNothing) {
    Step();
    wagon->InitCharacter(CharacterTemplate(OpenableWagonType::Shrek));
    wagon->Open();
    // Stops in the middle of the movement, where a restarted animation would show as a jump back.
    StepSeconds(0.3f);
    const Vector3 lidMidway = lid->transform()->localEulerAngles();
    const float yMidway = CharacterY();
    wagon->Open();
    EXPECT_EQ(Played(creak), 1);
    EXPECT_EQ(pairs->opened, 1);
    // Checked without a step in between, so any difference would come from the second call itself.
    EXPECT_LT(AngleBetween(lid->transform()->localEulerAngles(), lidMidway), 1e-3f);
    EXPECT_FLOAT_EQ(CharacterY(), yMidway);
    StepSeconds(0.5f);
    EXPECT_LT(LidFromOpen(), 0.5f);
    EXPECT_NEAR(CharacterY(), 1.2f, 1e-3f);
    // The same once more with the lid at rest, as the guard must hold after the movement as well
    // as during it.
    wagon->Open();
    StepSeconds(0.5f);
    EXPECT_EQ(Played(creak), 1);
    EXPECT_EQ(pairs->opened, 1);
    EXPECT_LT(LidFromOpen(), 0.5f);
}

TEST_F(WagonOpenableTest, CloseLowersTheLidAndHidesTheCharacterEvenWhileItStillRises) {
    Step();
    wagon->InitCharacter(CharacterTemplate(OpenableWagonType::Pepe));
    wagon->Open();
    StepSeconds(0.6f);
    wagon->Close();
    EXPECT_FALSE(wagon->isOpen);
    StepSeconds(0.6f);
    EXPECT_LT(LidFromClosed(), 0.5f);
    EXPECT_NEAR(CharacterY(), 0.0f, 1e-3f);

    // Shut before the opening has played out: the close wins, nothing springs back open.
    wagon->Open();
    // The lid is still on its way up here, so the closing has to take over from a running
    // movement.
    StepSeconds(0.2f);
    wagon->Close();
    // Long enough for the interrupted opening to have finished, had it still been running against
    // the close.
    StepSeconds(1.0f);
    EXPECT_LT(LidFromClosed(), 0.5f);
    EXPECT_NEAR(CharacterY(), 0.0f, 1e-3f);
    wagon->Open();
    // One creak for each of the three openings in this test; closing adds none.
    EXPECT_EQ(Played(creak), 3) << "a closed wagon opens again";
    EXPECT_EQ(pairs->opened, 3);
}

TEST_F(WagonOpenableTest, AGhostScreamsAndItsWagonClosesOneSecondLater) {
    // Green and blue are above zero, so the drop to zero and the return afterwards can both be
    // seen.
    const Color ambient{0.2f, 0.2f, 0.3f, 1.0f};
    RenderSettings::SetAmbientLight(ambient);
    Step();
    wagon->InitCharacter(GhostTemplate());
    // The wagon holds its character by the base type, so the ghost's own sound is reached through
    // a cast.
    auto* ghost = dynamic_cast<OpenableGhost*>(wagon->myCharacter.get());
    ASSERT_NE(ghost, nullptr);
    wagon->Open();
    EXPECT_TRUE(ghost->ghostSound->isPlaying());
    EXPECT_FLOAT_EQ(RenderSettings::ambientLight().g, 0.0f) << "the room goes red";
    EXPECT_EQ(pairs->opened, 1) << "the pairs game hears of a ghost too";
    // Just short of the one second: the lid has fully opened and nothing has begun to close it.
    StepSeconds(0.9f);
    EXPECT_TRUE(wagon->isOpen);
    EXPECT_LT(LidFromOpen(), 0.5f);
    // Now 1.05 seconds after the opening, just past the ghost's closing time.
    StepSeconds(0.15f);
    EXPECT_FALSE(wagon->isOpen);
    StepSeconds(0.6f);
    EXPECT_LT(LidFromClosed(), 0.5f);
    EXPECT_NEAR(CharacterY(), 0.0f, 1e-3f);
    // The room has its former light back once the ghost is hidden again.
    EXPECT_FLOAT_EQ(RenderSettings::ambientLight().b, ambient.b);
    StepSeconds(2.0f);
    EXPECT_FALSE(wagon->isOpen) << "it stays shut";
    wagon->Open();
    EXPECT_EQ(Played(creak), 2) << "and can be opened again";
}

TEST_F(WagonOpenableTest, AnEarlyCloseOfAGhostWagonIsNotUndoneByItsOwnLaterClose) {
    Step();
    wagon->InitCharacter(GhostTemplate());
    wagon->Open();
    // The first opening's close is due at 1.0 seconds. The wagon is shut at 0.5 and opened again
    // at 0.7, so at 1.2 it must still be open. Its own close is due at 1.7, and at 1.8 it must be
    // shut.
    StepSeconds(0.5f);
    wagon->Close();
    StepSeconds(0.2f);
    wagon->Open();
    // The first opening's timed close must not cut this one short.
    StepSeconds(0.5f);
    EXPECT_TRUE(wagon->isOpen);
    StepSeconds(0.6f);
    EXPECT_FALSE(wagon->isOpen);
}

TEST_F(WagonOpenableTest, AWagonWithoutCharacterOrPairsGameStillOpens) {
    // The listener is removed and no character is set, so the wagon has to open with both missing.
    Object::Destroy(pairs->gameObject());
    Step();
    wagon->Open();
    StepSeconds(0.6f);
    EXPECT_TRUE(wagon->isOpen);
    EXPECT_FALSE(wagon->isHaveCharacter);
    EXPECT_LT(LidFromOpen(), 0.5f);
    EXPECT_EQ(Played(creak), 1);
}

TEST_F(WagonOpenableTest, InitCharacterWithABadTemplateLogsAndKeepsTheWagonUsable) {
    Step();
    wagon->InitCharacter(nullptr);
    EXPECT_TRUE(test::Logged("InitCharacter without a character template"));
    // A missing template leaves the wagon empty, as if the call had not been made.
    EXPECT_FALSE(wagon->isHaveCharacter);
    GameObject* plain = Resources::CreateTemplate("PlainBox");
    wagon->InitCharacter(plain);
    EXPECT_TRUE(test::Logged("has no OpenableCharacter"));
    // An object without the component is still accepted as the character: the message is logged,
    // but it is placed and will rise.
    EXPECT_TRUE(wagon->isHaveCharacter);
    wagon->Open();
    StepSeconds(0.6f);
    // The plain template keeps its default scale, so fully grown means 1.0 and not the 1.2 of the
    // other templates.
    EXPECT_NEAR(CharacterY(), 1.0f, 1e-3f);
}

struct ButtonCase {
    const char* name;
    int depth;  // 0: the button is on the wagon's own object; n: n objects below it
};

// Builds on the wagon fixture, so every placement starts with a fresh closed wagon and the same
// listener.
class OpenWagonButtonTest : public WagonOpenableTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(OpenWagonButtonTest, TheButtonOpensTheWagonOnItselfOrItsParentsAndClicks) {
    const ButtonCase& c = GetParam();
    OpenWagonButton* pressed = nullptr;
    if (c.depth == 0) {
        pressed = wagon->gameObject()->AddComponent<OpenWagonButton>();
        pressed->clickSound = click;
    } else {
        // Builds a chain of nested objects and puts the button on the last one. With a depth of 3
        // the wagon is three parents up, so looking only at the direct parent wouldn't find it.
        Transform* at = wagon->transform();
        for (int i = 0; i < c.depth; ++i) {
            GameObject* level = GameObject::Create("part");
            level->transform()->SetParent(at, false);
            at = level->transform();
        }
        pressed = at->gameObject()->AddComponent<OpenWagonButton>();
        pressed->clickSound = click;
    }
    Step();
    pressed->Interact();
    EXPECT_TRUE(wagon->isOpen);
    EXPECT_EQ(Played(creak), 1);
    EXPECT_EQ(Played(click), 1);
    pressed->Interact();
    // The click belongs to the button and sounds at every press, while the creak belongs to an
    // actual opening.
    EXPECT_EQ(Played(creak), 1) << "a second press on an open wagon only clicks";
    EXPECT_EQ(Played(click), 2);
}

// The last argument turns each case's name into the end of the test's name, so the names must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Placements, OpenWagonButtonTest,
                         ::testing::Values(ButtonCase{"OnTheWagon", 0}, ButtonCase{"OnAChild", 1},
                                           ButtonCase{"DeepBelow", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WagonOpenableTest, AButtonOnNoWagonLogsAndOnlyClicks) {
    auto* stray = GameObject::Create("StrayButton")->AddComponent<OpenWagonButton>();
    stray->clickSound = click;
    Step();
    stray->Interact();
    EXPECT_TRUE(test::Logged("sits on no openable wagon"));
    EXPECT_EQ(Played(click), 1);
    // A button outside any wagon must not fall back on the wagon that happens to be in the scene.
    EXPECT_FALSE(wagon->isOpen);
}

TEST_F(WagonOpenableTest, TheKitWagonsButtonLiftsItsLidAndShowsItsCharacter) {
    GameObject* kit = PlaceTemplate("props/OpenableWagon");
    ASSERT_NE(kit, nullptr);
    auto* kitWagon = kit->GetComponent<WagonOpenable>();
    ASSERT_NE(kitWagon, nullptr);
    Transform* kitLid = kit->transform()->Find("wagon/wagonTop");
    ASSERT_NE(kitLid, nullptr);
    // The template's own wiring is checked first: the wagon must refer to the very lid found by
    // path, or the movement measured below would be of another object.
    EXPECT_EQ(kitWagon->wagonTop.get(), kitLid->gameObject());
    kitWagon->InitCharacter(CharacterTemplate(OpenableWagonType::Mike));
    Transform* kitButton = kit->transform()->Find("wagon/openButton");
    ASSERT_NE(kitButton, nullptr);
    auto* press = kitButton->GetComponent<OpenWagonButton>();
    ASSERT_NE(press, nullptr);
    // A point 2.6 units out from the lid's pivot, taken while shut. The same local point is
    // converted again after the opening, so the difference in height is the swing of the edge.
    const Vector3 closedEdge = kitLid->TransformPoint({0, 0, 2.6f});
    press->Interact();
    // The fixture's own wagon is in the scene too, so a count of one shows that the press opened a
    // single wagon.
    EXPECT_EQ(pairs->opened, 1);
    StepSeconds(0.6f);
    EXPECT_GT(kitLid->TransformPoint({0, 0, 2.6f}).y, closedEdge.y + 1.5f) << "the lid's front edge swings up";
    EXPECT_NEAR(kitWagon->character()->transform()->localScale().y, 1.2f, 1e-3f);
}

}  // namespace
