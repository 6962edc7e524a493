/*
 * Drives the interactive props of a level one at a time on top of the shared interaction fixture.
 * A test builds a small scene, uses the prop through Interact(), Scream() or a real click, lets
 * time pass with Step() or StepSeconds(), and then reads transforms, active flags, lights or
 * sounds. Clips are silent but distinctly named, because Played() counts one-shots by clip name.
 * Where a movement has to finish, the wait runs a little past its length so that the check sees
 * the end pose.
 */
#include <algorithm>

#include "InteractionTestSupport.h"
#include "dialog/DialogSystem.h"
#include "interaction/Book.h"
#include "interaction/ILockChecker.h"
#include "interaction/LightSwitcher.h"
#include "interaction/Lock.h"
#include "interaction/Openable.h"
#include "interaction/OpenableGhost.h"
#include "interaction/Shtorka.h"
#include "interaction/TV.h"
#include "interaction/TextBoard.h"
#include "interaction/Toilet.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

using namespace engine;

namespace {

// A level script that counts the locks it was told about.
class LockCounter : public Behaviour, public ILockChecker {
public:
    int checks = 0;
    void CheckLocks() override { ++checks; }
};

class InteractablesTest : public test::InteractionTest {
protected:
    // The highest local y an object reaches over the next `seconds`.
    float PeakY(GameObject* go, float seconds) {
        // Starting from the current height gives the right answer for an object that never rises.
        // Sampling after every frame catches a peak that is already over when the window ends. The
        // loop assumes that Step() advances a sixtieth of a second, so 0.55 s takes about 33
        // frames.
        float peak = go->transform()->localPosition().y;
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            Step();
            peak = std::max(peak, go->transform()->localPosition().y);
        }
        return peak;
    }
};

TEST_F(InteractablesTest, TurningOpenerSwingsOpenAndShutWithAPitchedSound) {
    AudioClip* creak = AudioClip::CreateSilence("Creak", 10.0f);
    GameObject* door = GameObject::Create("Door");
    // A closed angle other than zero tells a return to the starting pose (10) apart from a reset
    // to no rotation.
    door->transform()->SetLocalEulerAngles({0, 10, 0});
    Openable* openable = door->AddComponent<Openable>();
    openable->openRotation = {0, 100, 0};
    openable->openSound = creak;
    Step();

    openable->Interact();
    EXPECT_TRUE(openable->isOpened);
    EXPECT_EQ(Played(creak), 1);
    // The pitch may lie anywhere from 0.9 to 1.2, so the check is a range and not one value.
    EXPECT_GE(PlayedPitch(creak), 0.9f);
    EXPECT_LE(PlayedPitch(creak), 1.2f);
    StepSeconds(0.6f);
    EXPECT_NEAR(door->transform()->localEulerAngles().y, 100.0f, 0.01f);

    openable->Interact();
    EXPECT_FALSE(openable->isOpened);
    StepSeconds(0.6f);
    EXPECT_NEAR(door->transform()->localEulerAngles().y, 10.0f, 0.01f);
}

TEST_F(InteractablesTest, SlidingOpenerGoesByWhereItStandsNotByItsFlag) {
    GameObject* lid = GameObject::Create("Lid");
    lid->transform()->SetLocalPosition({1, 0, 0});
    Openable* openable = lid->AddComponent<Openable>();
    openable->type = OpenableType::Translate;
    openable->openPosition = {3, 0, 0};
    Step();

    openable->Interact();
    StepSeconds(0.6f);
    EXPECT_EQ(lid->transform()->localPosition(), Vector3(3, 0, 0));
    // Sliding leaves isOpened false even at the open position, so the flag says nothing about
    // where a translating opener stands.
    EXPECT_FALSE(openable->isOpened);

    openable->Interact();
    StepSeconds(0.6f);
    EXPECT_EQ(lid->transform()->localPosition(), Vector3(1, 0, 0));

    // Caught half-way back, it goes on to open again.
    openable->Interact();
    StepSeconds(0.6f);
    openable->Interact();
    // The first use above went to x = 3 and the second starts back towards 1, but 0.2 s is too
    // short to arrive. The third use therefore finds the lid at neither end, and heading for 3
    // again shows that anywhere short of the open position counts as closed.
    StepSeconds(0.2f);
    openable->Interact();
    StepSeconds(0.6f);
    EXPECT_EQ(lid->transform()->localPosition(), Vector3(3, 0, 0));
}

TEST_F(InteractablesTest, ToiletFlushesOnlyWhenItsLidSwingsOpen) {
    AudioClip* flush = AudioClip::CreateSilence("Flush", 10.0f);
    for (OpenableType type : {OpenableType::Rotate, OpenableType::Translate}) {
        SCOPED_TRACE(EnumName(type));
        GameObject* go = GameObject::Create("Toilet");
        GameObject* figure = GameObject::Create("Figure", go->transform());
        Toilet* toilet = go->AddComponent<Toilet>();
        toilet->type = type;
        toilet->openRotation = {-90, 0, 0};
        toilet->openPosition = {0, 0, 1};
        toilet->flushSound = flush;
        toilet->skibidiTransform = figure->transform();
        Step();
        // Both passes share one clip, and its 10 s outlast the roughly 3.1 s of the rotating pass.
        // One-shots from that pass can still be alive in the next one, so counts are compared with
        // this baseline and not with zero.
        const int before = Played(flush);

        toilet->Interact();
        // A sliding lid must neither flush nor lift the figure, whichever way it moves. The
        // remaining checks apply to the rotating lid, so this pass ends early.
        if (type == OpenableType::Translate) {
            EXPECT_EQ(Played(flush), before);
            StepSeconds(1.0f);
            toilet->Interact();  // and back: still no flush
            EXPECT_EQ(Played(flush), before);
            EXPECT_EQ(figure->transform()->localPosition().y, 0.0f);
            continue;
        }
        EXPECT_EQ(Played(flush), before + 1);
        // Up to 8 over 2 s, then back down over 1 s.
        EXPECT_NEAR(PeakY(figure, 2.1f), 8.0f, 0.01f);
        // The 2.1 s above already reach 0.1 s into the descent, which is why the peak was read and
        // not the final height. Another second ends at 3.1 s, just past the whole 3 s of rise and
        // fall.
        StepSeconds(1.0f);
        EXPECT_NEAR(figure->transform()->localPosition().y, 0.0f, 0.01f);

        toilet->Interact();  // shutting the lid
        EXPECT_EQ(Played(flush), before + 1);
    }
}

TEST_F(InteractablesTest, LockOpensOnceUsingUpAKeyAndTellingTheLevelScript) {
    LockCounter* script = GameObject::Create("Level")->AddComponent<LockCounter>();
    HandItem* key = MakeItem("Key", ItemType::Key);
    inventory->AddItem(key);
    inventory->AddItem(key);  // two keys held as one template
    HandItem* spray = MakeItem("Spray", ItemType::Spray);
    inventory->AddItem(spray);

    GameObject* padlock = GameObject::Create("Padlock");
    GameObject* opened = GameObject::Create("Opened", padlock->transform());
    // The child starts hidden and is never handed to the lock, which has to find it by itself and
    // show it.
    opened->SetActive(false);
    Lock* lock = padlock->AddComponent<Lock>();
    // The hand is empty and Interact() is called directly, so the key comes from the inventory and
    // not from an equipped copy. The key is not countable, so both additions leave in one removal.
    lock->Interact();
    EXPECT_TRUE(lock->isOpened);
    EXPECT_TRUE(opened->activeSelf());
    EXPECT_FALSE(inventory->HasItem(ItemType::Key));
    EXPECT_EQ(script->checks, 1);

    // A fresh key and a hidden child make any repeat visible: a lock that opened twice would show
    // the child, use up the key or raise the count to 2.
    inventory->AddItem(key);
    opened->SetActive(false);
    lock->Interact();
    EXPECT_FALSE(opened->activeSelf());
    EXPECT_TRUE(inventory->HasItem(ItemType::Key));
    EXPECT_EQ(script->checks, 1);
}

TEST_F(InteractablesTest, CurtainIsDrawnOnceAndCannotBeAimedAtAgain) {
    // Two units along +z is straight ahead of the eye, so Click() reaches the curtain through the
    // crosshair.
    GameObject* curtain = MakeBox("Curtain", {0, 0, 2});
    Shtorka* shtorka = curtain->AddComponent<Shtorka>();
    GameObject* left = GameObject::Create("Left", curtain->transform());
    GameObject* right = GameObject::Create("Right", curtain->transform());
    shtorka->curtainLeft = left->transform();
    shtorka->curtainRight = right->transform();
    Step();
    Click();
    EXPECT_FALSE(curtain->GetComponent<BoxCollider>()->enabled());
    StepSeconds(0.3f);
    EXPECT_NEAR(left->transform()->localScale().y, 0.2f, 1e-4f);
    EXPECT_NEAR(right->transform()->localScale().y, 0.2f, 1e-4f);
    // Back at full scale, a second drawing would show, because it would take y from 1 to 0.2
    // again.
    left->transform()->SetLocalScale({1, 1, 1});
    Click();
    StepSeconds(0.3f);
    EXPECT_EQ(left->transform()->localScale().y, 1.0f);  // the second tap hit nothing
    EXPECT_EQ(checker->currentHit().collider(), nullptr);
}

TEST_F(InteractablesTest, LightSwitchFindsItsLightAndFlipsItWithTheSwitch) {
    AudioClip* click = AudioClip::CreateSilence("Click", 10.0f);
    GameObject* room = GameObject::Create("Room");
    GameObject* place = GameObject::Create("Room_lightPlace_1", room->transform());
    // The switch gets no reference to this light. The two share the parent Room, and the switch
    // must find the bulb from there by the end of the first frame.
    Light* light = GameObject::Create("Bulb", place->transform())->AddComponent<Light>();
    GameObject* wall = GameObject::Create("Switch", room->transform());
    wall->transform()->SetLocalEulerAngles({0, 90, 0});
    // The renderer goes on before the switch because MyRenderer is checked right after
    // AddComponent, before any frame has run.
    wall->AddComponent<MeshRenderer>();
    LightSwitcher* sw = wall->AddComponent<LightSwitcher>();
    // Awake overrides the scene's outline settings.
    EXPECT_TRUE(sw->highlight);
    EXPECT_FLOAT_EQ(sw->maxThickness, 0.0005f);
    EXPECT_EQ(sw->MyRenderer.get(), wall->GetComponent<MeshRenderer>());
    sw->switchSound = click;
    Step();
    EXPECT_EQ(sw->light(), light);
    // The first frame turns the light off and clears the 90 degrees of yaw set above.
    EXPECT_FALSE(light->enabled());
    EXPECT_EQ(wall->transform()->localEulerAngles(), Vector3(0, 0, 0));

    sw->Interact();
    EXPECT_TRUE(light->enabled());
    EXPECT_EQ(Played(click), 1);
    // Use sets a whole rotation: (180, 90, 0) for on and (0, 90, 0) for off, so the off pose
    // differs from the one before the first use. Quaternions are compared because a half turn
    // about x has more than one set of Euler angles.
    EXPECT_EQ(wall->transform()->localRotation(), Quaternion::Euler(180, 90, 0));
    sw->Interact();
    EXPECT_FALSE(light->enabled());
    EXPECT_EQ(wall->transform()->localRotation(), Quaternion::Euler(0, 90, 0));
}

TEST_F(InteractablesTest, LightSwitchQueuesItsDialogOnTheFirstUseOnly) {
    DialogSystem* dialogs = GameObject::Create("Dialogs")->AddComponent<DialogSystem>();
    LightSwitcher* sw = GameObject::Create("Switch")->AddComponent<LightSwitcher>();
    sw->dialogType = DialogType::Level1_Door;
    Step();
    sw->Interact();  // no light under a parent: it still clicks and queues
    EXPECT_TRUE(sw->dialogPlayed);
    EXPECT_EQ(dialogs->queuedCount(), 1u);
    sw->Interact();
    sw->Interact();
    EXPECT_EQ(dialogs->queuedCount(), 1u);
}

TEST_F(InteractablesTest, NoticeBoardGivesItsCoinOnce) {
    AudioClip* earned = AudioClip::CreateSilence("Earned", 10.0f);
    AudioClip* notEarned = AudioClip::CreateSilence("NotEarned", 10.0f);
    // The count on this template records the award, so a second coin would show as 2.
    HandItem* coin = MakeItem("Coin", ItemType::Coin, true);
    TextBoard* board = GameObject::Create("Board")->AddComponent<TextBoard>();
    board->coinItem = coin;
    board->coinEarnedClip = earned;
    board->coinNotEarnedClip = notEarned;

    board->Interact();
    board->Interact();
    board->Interact();
    // Three uses split into one award and two refusals, each with one sound.
    EXPECT_EQ(coin->count, 1);
    EXPECT_EQ(Played(earned), 1);
    EXPECT_EQ(Played(notEarned), 2);
}

TEST_F(InteractablesTest, TelevisionFlipsPictureAndScreen) {
    GameObject* picture = GameObject::Create("Picture");
    GameObject* screen = GameObject::Create("Screen");
    // Picture and screen start in opposite states, and one use must swap them.
    screen->SetActive(false);
    TV* tv = GameObject::Create("TV")->AddComponent<TV>();
    tv->videoPlayer = picture;
    tv->screen = screen;
    tv->Interact();
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_TRUE(screen->activeSelf());
}

TEST_F(InteractablesTest, BookRisesThenTheCommodeSlidesWithItsSound) {
    // At 30 s the clip outlasts the test, so silence at the end means that the source was stopped
    // and did not run out.
    AudioClip* scrape = AudioClip::CreateSilence("Scrape", 30.0f);
    GameObject* shelf = MakeBox("Book", {5, 0, 0});
    GameObject* commode = GameObject::Create("Commode");
    AudioSource* audio = commode->AddComponent<AudioSource>();
    audio->playOnAwake = false;
    audio->clip = scrape;
    Book* book = shelf->AddComponent<Book>();
    book->commode = commode->transform();
    book->moveAudio = audio;
    // The lengths are seconds, and the moves follow one another: the book is up after 1 s, and the
    // commode arrives 2 s later, at 3 s.
    book->bookMoveLength = 1.0f;
    book->commodeMoveLength = 2.0f;

    book->Interact();
    // The collider goes off at once, so the book cannot be aimed at while it is still moving.
    EXPECT_FALSE(shelf->GetComponent<BoxCollider>()->enabled());
    StepSeconds(1.05f);
    EXPECT_NEAR(shelf->transform()->localPosition().y, 9.0f, 0.01f);
    EXPECT_TRUE(audio->isPlaying());
    StepSeconds(2.05f);
    EXPECT_NEAR(commode->transform()->localPosition().z, 235.0f, 0.01f);
    EXPECT_FALSE(audio->isPlaying());
}

TEST_F(InteractablesTest, GhostScreamsInARedRoomAndSinksBack) {
    // An unusual ambient colour shows that the old light is restored and not replaced by a
    // default.
    const Color ambient(0.1f, 0.2f, 0.3f, 1);
    RenderSettings::SetAmbientLight(ambient);
    AudioClip* scream = AudioClip::CreateSilence("Scream", 10.0f);
    GameObject* go = GameObject::Create("Ghost");
    AudioSource* voice = go->AddComponent<AudioSource>();
    voice->playOnAwake = false;
    voice->clip = scream;
    // Starting at 0.2 separates three cases: the scream raises the volume to 1, and the fade ends
    // at 0, not back at 0.2.
    voice->volume = 0.2f;
    OpenableGhost* ghost = go->AddComponent<OpenableGhost>();
    ghost->ghostSound = voice;

    ghost->Scream();
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_FLOAT_EQ(voice->volume, 1.0f);
    EXPECT_EQ(RenderSettings::ambientLight(), Color(1, 0, 0, 1));
    EXPECT_NEAR(PeakY(go, 0.55f), 3.0f, 0.01f);
    // The red light is already gone after 0.55 s, while the ghost needs until about 1 s to sink
    // back and fall silent.
    EXPECT_EQ(RenderSettings::ambientLight(), ambient);
    StepSeconds(0.5f);
    EXPECT_NEAR(go->transform()->localPosition().y, 0.0f, 0.01f);
    EXPECT_NEAR(voice->volume, 0.0f, 0.01f);
}

}  // namespace
