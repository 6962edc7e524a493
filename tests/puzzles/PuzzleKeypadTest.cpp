// The keypad puzzle: a code of digits 1 to 8, typed on twelve keys; the right code opens the
// doors after 2 s, a wrong one is cleared after 1 s; the wall button drops a crate on the player.
#include <set>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameTestSupport.h"
#include "core/SaveManager.h"
#include "core/SoundManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/PlayerController.h"
#include "platform/ads/AdsService.h"
#include "platform/ads/RecordingAdsBridge.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/input/Keyboard.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"
#include "player/stats/PlayerHealth.h"
#include "puzzles/FallingObject.h"
#include "puzzles/KeypadKey.h"
#include "puzzles/PuzzleKeypad.h"
#include "puzzles/WallButton.h"
#include "trains/TrainsController.h"

using namespace engine;

namespace {

// Keys 0 to 9 carry their own digit as index; the two commands follow, which makes twelve keys, 0
// to 11.
constexpr int kClear = 10;
constexpr int kEnter = 11;

// A keypad by a double door, the sound manager, the dialog system with the shipped dialogs and
// a player; the keypad is made by MakeKeypad so that each test picks its variant and order.
class PuzzleKeypadTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sound = test::MakeSoundManager();

        GameObject* body = GameObject::Create("Player");
        body->SetTag("Player");
        body->transform()->SetPosition({0, 0, 0});
        player = body->AddComponent<PlayerController>();
        // The eye hangs below the player's body, so it moves with him. The falling-camera test
        // expects it to be switched off during the cutscene.
        playerCamera = GameObject::Create("Eye", body->transform())->AddComponent<Camera>();
        // The dialog system's sound, subtitle and camera are wired by hand, since no scene is
        // loaded to do it. Tests that replace the system repeat the same wiring.
        dialogs = GameObject::Create("Dialogs")->AddComponent<DialogSystem>();
        dialogs->audioSource = dialogs->gameObject()->AddComponent<AudioSource>();
        dialogs->subtitleText = GameObject::Create("Subtitle")->AddComponent<Text>();
        dialogs->playerCamera = playerCamera;
    }

    PuzzleKeypad* MakeKeypad(GameVariantType variant = GameVariantType::Chapter1) {
        GameObject* go = GameObject::Create("Keypad");
        // An inactive object does not wake its components, so the variant, display, doors and
        // sounds can be filled in before the keypad first runs. Adding the component to an active
        // object would wake it with these fields still unset.
        go->SetActive(false);
        auto* keypad = go->AddComponent<PuzzleKeypad>();
        keypad->gameVariantType = variant;
        keypad->displayText = GameObject::Create("Display", go->transform())->AddComponent<TextMesh>();
        keypad->doorLeft = GameObject::Create("DoorLeft");
        keypad->doorRight = GameObject::Create("DoorRight");
        keypad->doorOpenSound = doorSound;
        keypad->keypadClick = click;
        keypad->wrongCodeSound = wrong;
        keypad->correctCodeSound = correct;
        keypad->fallingCamera = fallingCamera;
        // Activation wakes the keypad at once: tests read its code and display straight after this
        // call, without a step in between.
        go->SetActive(true);
        return keypad;
    }

    // One-shot copies of `clip` made under the sound manager so far.
    int Played(const AudioClip* clip) const {
        // Matching goes by clip name, so the fixture's clips need distinct names. A copy that has
        // finished and been removed no longer counts, which is why the totals hold only while the
        // clips last.
        int n = 0;
        for (Transform* child : sound->transform()->children())
            if (child->gameObject()->name() == clip->name()) ++n;
        return n;
    }
    void Type(PuzzleKeypad* keypad, const std::string& digits) {
        // Turns a character into its key index, '7' - '0' = 7, so only the characters 0 to 9 may
        // be passed.
        for (char c : digits) keypad->PressKey(c - '0');
    }
    DialogType Queued() const {
        // The front of the queue only, with None for an empty queue. Tests that must rule out a
        // second dialog also check queuedCount.
        DialogSequence* s = dialogs->currentSequence();
        return s ? s->dialogType : DialogType::None;
    }

    SoundManager* sound = nullptr;
    PlayerController* player = nullptr;
    Camera* playerCamera = nullptr;
    DialogSystem* dialogs = nullptr;
    // Built while the fixture is constructed, before SetUp runs. The object starts inactive, so
    // the wall button test can tell that the cutscene switched it on.
    Camera* fallingCamera = [] {
        GameObject* go = GameObject::Create("FallingCamera");
        go->SetActive(false);
        return go->AddComponent<Camera>();
    }();
    // Kept short on purpose: the door leaves turn for as long as this clip lasts, so its length
    // decides how long a test must wait for them.
    AudioClip* doorSound = AudioClip::CreateSilence("DoorOpen", 0.8f);
    // Long enough for their one-shot copies to outlive each test.
    AudioClip* click = AudioClip::CreateSilence("Click", 30.0f);
    AudioClip* wrong = AudioClip::CreateSilence("Wrong", 30.0f);
    AudioClip* correct = AudioClip::CreateSilence("Correct", 30.0f);
};

TEST_F(PuzzleKeypadTest, TheCodeHasFourDigitsFromOneToEightAndTheDisplayStartsEmpty) {
    std::set<char> seen;
    // Fifty seeds of four digits give 200 draws, plenty for all eight digits to turn up. The seeds
    // are fixed, so the outcome does not vary between runs.
    for (int seed = 0; seed < 50; ++seed) {
        Random::InitState(seed);
        PuzzleKeypad* keypad = MakeKeypad();
        const std::string& code = keypad->GetCode();
        ASSERT_EQ(code.size(), 4u);
        for (char c : code) {
            EXPECT_GE(c, '1') << code;
            EXPECT_LE(c, '8') << code;
            seen.insert(c);
        }
        EXPECT_EQ(keypad->displayText->text, "____");
        // Removed at once, so that the next seed's keypad is alone in the scene.
        Object::DestroyImmediate(keypad->gameObject());
    }
    // The bounds above would also accept a narrower range, such as 1 to 7; only this count shows
    // that each digit from 1 to 8 can come up.
    EXPECT_EQ(seen.size(), 8u);
}

TEST_F(PuzzleKeypadTest, TypedDigitsFillTheDisplayAndAFullEntryIgnoresMore) {
    PuzzleKeypad* keypad = MakeKeypad();
    struct Case {
        std::string typed;
        const char* shown;
    };
    // Typed digits fill from the left and underscores pad to four places. In the last case 3712 is
    // already full, so the 5 is dropped instead of pushing out the 3.
    for (const Case& c : std::vector<Case>{{"", "____"}, {"3", "3___"}, {"37", "37__"}, {"3712", "3712"}, {"37125", "3712"}}) {
        // Empties what the previous case typed; without it the next digits would be added to the
        // old ones. On the first pass it also tries a clear on an empty entry.
        keypad->PressKey(kClear);
        Type(keypad, c.typed);
        EXPECT_EQ(keypad->displayText->text, c.shown) << c.typed;
    }
    keypad->PressKey(kClear);
    EXPECT_EQ(keypad->displayText->text, "____");
    // The entry itself has to be empty too, not just the display drawn from it.
    EXPECT_EQ(keypad->currentCode(), "");
}

TEST_F(PuzzleKeypadTest, AWrongEntryShowsWrongAndIsClearedASecondLater) {
    PuzzleKeypad* keypad = MakeKeypad();
    std::string code = keypad->GetCode();
    std::string other = code;
    // Changes one digit so that the entry is sure to be wrong: 1234 becomes 2234, and 5234 becomes
    // 1234.
    other[0] = code[0] == '1' ? '2' : '1';
    // An empty entry, a wrong code and codes with the never-used digits 0 and 9.
    for (const std::string& entry : {std::string(), other, std::string("0") + code.substr(1), code.substr(0, 3) + "9"}) {
        // The long clips of earlier entries are still counted, so each pass checks for one more
        // than before and not for a fixed total.
        int wrongBefore = Played(wrong);
        Type(keypad, entry);
        // For the empty entry no digit has been typed, so this is enter on its own, which counts
        // as a wrong code.
        keypad->PressKey(kEnter);
        EXPECT_EQ(keypad->displayText->text, "WRONG") << entry;
        EXPECT_EQ(Played(wrong), wrongBefore + 1);
        // Until the clear the wrong digits stay; keys still work on them.
        EXPECT_EQ(keypad->currentCode(), entry);
        // Still WRONG at 0.9 s and cleared by 1.1 s, which brackets the one-second delay. The next
        // entry relies on this clear, as nothing here presses the clear key.
        StepSeconds(0.9f);
        EXPECT_EQ(keypad->displayText->text, "WRONG");
        StepSeconds(0.2f);
        EXPECT_EQ(keypad->displayText->text, "____");
        EXPECT_EQ(keypad->currentCode(), "");
    }
    EXPECT_FALSE(keypad->puzzleSolved());
    EXPECT_EQ(Played(correct), 0);
}

TEST_F(PuzzleKeypadTest, TheRightCodeOpensTheDoorsTwoSecondsLaterAndThenKeysOnlyClick) {
    // The cast to a reference throws if another kind of bridge is installed, so the test fails
    // here and not later with misleading counts.
    auto& bridge = dynamic_cast<RecordingAdsBridge&>(AdsService::Bridge());
    PuzzleKeypad* keypad = MakeKeypad();
    Type(keypad, keypad->GetCode());
    keypad->PressKey(kEnter);
    EXPECT_EQ(keypad->displayText->text, "CORRECT");
    EXPECT_TRUE(keypad->puzzleSolved());
    EXPECT_EQ(Played(correct), 1);
    // Four digits and enter make five clicks.
    EXPECT_EQ(Played(click), 5);

    // At 1.9 s neither the door sound nor the ad may have come; 0.2 s later both must have,
    // exactly once, with the closing dialog.
    StepSeconds(1.9f);
    EXPECT_EQ(Played(doorSound), 0);
    EXPECT_EQ(bridge.Count(RecordingAdsBridge::Kind::Interstitial, "OpenWin"), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(Played(doorSound), 1);
    EXPECT_EQ(bridge.Count(RecordingAdsBridge::Kind::Interstitial, "OpenWin"), 1);
    EXPECT_EQ(Queued(), DialogType::Level2_Solved);
    // The leaves swing the other way from the coin doors, over the door sound's length.
    StepSeconds(0.85f);
    EXPECT_NEAR(keypad->doorLeft->transform()->localEulerAngles().y, 90.0f, 0.5f);
    EXPECT_NEAR(keypad->doorRight->transform()->localEulerAngles().y, 270.0f, 0.5f);

    // A clear, an enter and a digit after the solution: the clicks rise from 5 to 8, while the
    // display and the result sounds stay as they were.
    for (int key : {kClear, kEnter, 5}) keypad->PressKey(key);
    EXPECT_EQ(keypad->displayText->text, "CORRECT");
    EXPECT_EQ(Played(click), 8);
    EXPECT_EQ(Played(correct), 1);
    EXPECT_EQ(Played(wrong), 0);
}

TEST_F(PuzzleKeypadTest, AClearStillPendingFromAWrongEntryLeavesCorrectShown) {
    PuzzleKeypad* keypad = MakeKeypad();
    // Enter on an empty entry is the quickest way to a wrong result, and it starts the one-second
    // clear.
    keypad->PressKey(kEnter);
    ASSERT_EQ(keypad->displayText->text, "WRONG");
    StepSeconds(0.3f);
    Type(keypad, keypad->GetCode());
    keypad->PressKey(kEnter);
    ASSERT_EQ(keypad->displayText->text, "CORRECT");
    // The clock now stands at 1.3 s, past the clear due at 1.0 s but before the doors at 2.3 s. A
    // clear that ignored the solved state would have put the underscores back.
    StepSeconds(1.0f);
    EXPECT_EQ(keypad->displayText->text, "CORRECT");
}

TEST_F(PuzzleKeypadTest, EachKeyPressesItsIndexOnTheScenesKeypad) {
    PuzzleKeypad* keypad = MakeKeypad();
    // No key is handed the keypad: each gets only its index, so a press that reaches the display
    // proves that the key found the keypad in the scene.
    std::vector<KeypadKey*> keys;
    for (int i = 0; i < 12; ++i) {
        GameObject* go = GameObject::Create("Key" + std::to_string(i));
        go->AddComponent<BoxCollider>();
        keys.push_back(go->AddComponent<KeypadKey>());
        keys.back()->keyIndex = i;
    }
    keys[4]->Interact();
    keys[2]->Interact();
    EXPECT_EQ(keypad->displayText->text, "42__");
    keys[kClear]->Interact();
    EXPECT_EQ(keypad->displayText->text, "____");
    keys[kEnter]->Interact();
    EXPECT_EQ(keypad->displayText->text, "WRONG");
    // Two digits, clear and enter: each key press clicks once, whatever the key does.
    EXPECT_EQ(Played(click), 4);
}

TEST_F(PuzzleKeypadTest, AnIndexWithoutAKeyIsLoggedAndIgnored) {
    PuzzleKeypad* keypad = MakeKeypad();
    // The nearest indices outside 0 to 11 on either side. Neither may add to the entry.
    keypad->PressKey(12);
    keypad->PressKey(-1);
    EXPECT_EQ(keypad->currentCode(), "");
    EXPECT_TRUE(test::Logged("PuzzleKeypad: there is no key 12"));
}

// The code reaches the level's train controller whether the scene wakes it before or after
// the keypad, and before any train comes.
TEST_F(PuzzleKeypadTest, TheChapterOneCodeGoesToTheTrainController) {
    // Activation decides who wakes first, so the two passes cover both orders in which a scene may
    // wake the pair.
    for (bool controllerFirst : {true, false}) {
        SCOPED_TRACE(controllerFirst ? "controller first" : "keypad first");
        GameObject* trains = GameObject::Create("Trains");
        trains->SetActive(false);
        auto* controller = trains->AddComponent<TrainsController>();
        if (controllerFirst) trains->SetActive(true);
        PuzzleKeypad* keypad = MakeKeypad();
        if (!controllerFirst) trains->SetActive(true);
        // One frame for the hand-over to finish; neither order is expected to have it done right
        // after waking.
        Step();
        EXPECT_EQ(controller->codeString(), keypad->GetCode());
        // Both go before the second pass, or its keypad and controller could meet the ones from
        // the first.
        Object::DestroyImmediate(trains);
        Object::DestroyImmediate(keypad->gameObject());
    }
}

// Each chapter's keypad closes its level with its own dialog, and only that one: the chapter-2
// keypad, whose code the rising wagons show, ends with C2_Level2_End; chapter 3's door step
// brings C3_Level2_End, which chapters 1 and 2 never hear.
TEST_F(PuzzleKeypadTest, TheRightCodeQueuesOnlyTheChaptersOwnClosingDialog) {
    struct Case {
        GameVariantType variant;
        DialogType closing;
    };
    for (const Case& c : std::vector<Case>{{GameVariantType::Chapter1, DialogType::Level2_Solved},
                                            {GameVariantType::Chapter2, DialogType::C2_Level2_End},
                                            {GameVariantType::Chapter3, DialogType::C3_Level2_End}}) {
        SCOPED_TRACE(static_cast<int>(c.variant));
        PuzzleKeypad* keypad = MakeKeypad(c.variant);
        // Chapter 3 takes the code a phone showed; the others ignore it.
        PuzzleKeypad::shownCode.value = keypad->GetCode();
        Step();
        Type(keypad, keypad->GetCode());
        keypad->PressKey(kEnter);
        ASSERT_TRUE(keypad->puzzleSolved());
        // Just past the two-second door step, when the closing dialog is due in each chapter.
        StepSeconds(2.1f);
        // The one playing is the only one queued.
        EXPECT_EQ(Queued(), c.closing);
        // The count includes the dialog now playing, so 1 rules out another chapter's dialog
        // waiting behind it.
        EXPECT_EQ(dialogs->queuedCount(), 1u);
        // A fresh dialog system for the next chapter, so that its dialog does not wait behind this one.
        Object::DestroyImmediate(dialogs->gameObject());
        dialogs = GameObject::Create("Dialogs")->AddComponent<DialogSystem>();
        dialogs->audioSource = dialogs->gameObject()->AddComponent<AudioSource>();
        dialogs->subtitleText = GameObject::Create("Subtitle")->AddComponent<Text>();
        dialogs->playerCamera = playerCamera;
        Object::DestroyImmediate(keypad->gameObject());
        Step();
    }
}

// Before any phone has shown a code, chapter 3's keypad takes nothing, and the first wrong entry
// of an attempt has Jack say that he never saw the code; once a phone showed one, or in the other
// chapters, a wrong entry only says WRONG.
TEST_F(PuzzleKeypadTest, AWrongEntryBeforeAnyPhoneShowedACodeBringsTheMissingCodeLineOnceAnAttempt) {
    struct Case {
        GameVariantType variant;
        const char* shown;
        // How many dialogs two wrong entries may add: 1 only for chapter 3 with no code shown.
        size_t lines;
    };
    for (const Case& c : std::vector<Case>{{GameVariantType::Chapter3, "", 1},
                                            {GameVariantType::Chapter3, "1234", 0},
                                            {GameVariantType::Chapter1, "", 0},
                                            {GameVariantType::Chapter2, "", 0}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.variant)) + " shown '" + c.shown + "'");
        PuzzleKeypad::shownCode.value = c.shown;
        PuzzleKeypad* keypad = MakeKeypad(c.variant);
        Step();
        // Taken after the keypad's first frame, so a dialog queued by its start is not mistaken
        // for an answer to a wrong entry.
        const size_t before = dialogs->queuedCount();
        // Both passes use the same keypad, so an expected 1 means that the first wrong entry
        // brings the line and the second stays silent.
        for (int attempt = 0; attempt < 2; ++attempt) {
            Type(keypad, "5678");
            keypad->PressKey(kEnter);
            EXPECT_EQ(keypad->displayText->text, "WRONG");
            // Waits out the delayed clear. Otherwise the display would still be full on the second
            // pass and the new digits would be ignored.
            StepSeconds(PuzzleKeypad::ClearDelay + 0.1f);
        }
        EXPECT_EQ(dialogs->queuedCount() - before, c.lines);
        if (c.lines) {
            EXPECT_EQ(Queued(), DialogType::C3_Level2_DidntSeeCode);
        }
        // A fresh dialog system gives the next case an empty queue, so Queued cannot report the
        // line from this one.
        Object::DestroyImmediate(dialogs->gameObject());
        dialogs = GameObject::Create("Dialogs")->AddComponent<DialogSystem>();
        dialogs->audioSource = dialogs->gameObject()->AddComponent<AudioSource>();
        dialogs->subtitleText = GameObject::Create("Subtitle")->AddComponent<Text>();
        dialogs->playerCamera = playerCamera;
        Object::DestroyImmediate(keypad->gameObject());
        Step();
    }
}

TEST_F(PuzzleKeypadTest, TheHintComesOnTheFourthKeypadSceneOfTheRunInAnyChapter) {
    // Chapter 2 comes first and chapter 1 follows, so the hint arrives on the fourth start only if
    // both chapters share one count.
    const GameVariantType variants[] = {GameVariantType::Chapter2, GameVariantType::Chapter1, GameVariantType::Chapter1,
                                        GameVariantType::Chapter1, GameVariantType::Chapter1};
    for (int i = 0; i < 5; ++i) {
        // Compared as a difference because the hint from the fourth start can still be queued when
        // the fifth begins.
        size_t before = dialogs->queuedCount();
        PuzzleKeypad* keypad = MakeKeypad(variants[i]);
        Step();
        EXPECT_EQ(PuzzleKeypad::gamesPlayed(), i + 1);
        EXPECT_EQ(dialogs->queuedCount() - before, i == 3 ? 1u : 0u) << "start " << i + 1;
        if (i == 3) {
            EXPECT_EQ(Queued(), DialogType::Level2_Hint);
        }
        Object::DestroyImmediate(keypad->gameObject());
    }
}

TEST_F(PuzzleKeypadTest, TheOKeyOpensTheDoorsOnlyInDebugMode) {
    PuzzleKeypad* keypad = MakeKeypad();
    for (bool debug : {false, true}) {
        SaveManager::SetDebugMode(debug);
        // The key goes down for one frame and up for the next, so the second pass sees a new press
        // and not a key still held.
        Keyboard::current()->QueueKey(Key::O, true);
        Step();
        Keyboard::current()->QueueKey(Key::O, false);
        Step();
        EXPECT_EQ(Played(doorSound), debug ? 1 : 0);
    }
    // Whatever was typed.
    EXPECT_FALSE(keypad->puzzleSolved());
}

TEST_F(PuzzleKeypadTest, TheWallButtonWorksOnceAndDropsACrateOverThePlayerSeenByTheFallingCamera) {
    PuzzleKeypad* keypad = MakeKeypad();
    GameObject* crate = Resources::CreateTemplate("Crate");
    // An unusual scale and turn, so that a copy dropped with default values would be noticed.
    crate->transform()->SetLocalScale({2, 2, 2});
    crate->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    keypad->fallingObjects = {crate};
    // With the player at (3, 0, 4), ten units up puts the crate at (3, 10, 4).
    keypad->upDistance = 10;
    player->transform()->SetPosition({3, 0, 4});

    GameObject* buttonObject = GameObject::Create("WallButton");
    auto* button = buttonObject->AddComponent<WallButton>();
    button->buttonRenderer = GameObject::Create("Cap", buttonObject->transform())->AddComponent<SkinnedMeshRenderer>();
    button->buttonSound = AudioClip::CreateSilence("Button", 30.0f);
    button->Interact();
    // The second press must change nothing: the checks below still find one button sound and one
    // crate.
    button->Interact();
    EXPECT_TRUE(button->isButtonPressed());
    EXPECT_EQ(button->buttonRenderer->GetBlendShapeWeight(0), 100.0f);
    EXPECT_EQ(Played(button->buttonSound.get()), 1);
    EXPECT_TRUE(PuzzleKeypad::codeShown.value);

    std::vector<GameObject*> drops;
    // Tests for a prefix, since a copy may carry a suffix after the template's name. The count of
    // one also shows that the template itself does not appear in this search.
    for (Transform* t : Object::FindObjectsOfType<Transform>())
        if (t->gameObject()->name().rfind("Crate", 0) == 0) drops.push_back(t->gameObject());
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]->transform()->position(), Vector3(3, 10, 4));
    EXPECT_EQ(drops[0]->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(drops[0]->transform()->eulerAngles().y, 30.0f, 0.01f);
    // The trap's dialog cuts in and shows the fall.
    EXPECT_EQ(Queued(), DialogType::Level2_WallButtonPressed);
    EXPECT_EQ(dialogs->currentCutsceneCamera(), fallingCamera);
    // The cutscene camera is chosen at once, but swapping the active cameras is given a few
    // frames.
    StepSeconds(0.1f);
    EXPECT_TRUE(fallingCamera->gameObject()->activeSelf());
    EXPECT_FALSE(playerCamera->gameObject()->activeSelf());
}

// The dropped object kills the player it lands on and nothing else.
class FallingObjectTest : public PuzzleKeypadTest {
protected:
    GameObject* Drop(Vector3 at) {
        // Makes a falling crate with a real collider and body, so the physics decides when and
        // what it hits. The thud tells whether the landing was treated as a hit on the player.
        GameObject* go = GameObject::Create("Crate");
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>()->SetMass(50);
        go->AddComponent<FallingObject>()->stopSound = thud;
        return go;
    }
    AudioClip* thud = AudioClip::CreateSilence("Thud", 30.0f);
};

TEST_F(FallingObjectTest, LandingOnThePlayerKillsAndRemovesHim) {
    GameObject* ground = GameObject::Create("Ground");
    // A box one unit high centred at -0.5 has its top at y = 0, where the player stands. It
    // reaches ten units each way, so it also catches the crate at x = 4.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    GameObject* body = player->gameObject();
    auto* capsule = body->AddComponent<CharacterController>();
    // Lifts the capsule's centre one unit above the player's origin, so the body stands on the
    // ground and not half inside it.
    capsule->SetCenter({0, 1, 0});
    auto* health = body->AddComponent<Vesk::PlayerStats::PlayerHealth>();
    // Turns false once the object is destroyed, so it can still be tested afterwards, when the
    // plain pointer must no longer be used.
    Ref<GameObject> bodyRef = body;

    Drop({4, 3, 0});  // beside him, onto the ground
    StepSeconds(1.5f);
    EXPECT_EQ(health->health, 100.0f);
    // Reaching the ground alone does not play the stop sound and takes no health.
    EXPECT_EQ(Played(thud), 0);

    // Straight above the player, so this one lands on him.
    Drop({0, 5, 0});
    StepSeconds(1.5f);
    EXPECT_FALSE(bodyRef);
    EXPECT_EQ(Played(thud), 1);
}

}  // namespace
