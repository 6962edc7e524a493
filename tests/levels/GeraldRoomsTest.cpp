// The parts of Gerald's rooms (scene 4) one at a time, on the shipped scene: the limb sockets,
// the body that takes the aspirin only once whole, Gerald's return and his key, the rain fades,
// the padlocked gate and the exit door.
#include <string>

#include "EngineTest.h"
#include "LevelBot.h"
#include "core/SaveManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/Inventory.h"
#include "interaction/Lock.h"
#include "interaction/Openable.h"
#include "interaction/PlayerController.h"
#include "levels/DoorLevel4.h"
#include "levels/Level4.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/input/Keyboard.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "puzzles/GeraldBody.h"
#include "puzzles/GeraldPuzzle.h"
#include "puzzles/LimbKeeper.h"

using namespace engine;

namespace {

// Every test starts from a freshly loaded scene that has run for half a second, with the puzzle,
// the player and the dialog system already looked up. The tests act on it in two ways: they call
// the puzzle, the sockets or the door directly when only the resulting state matters, and send a
// LevelBot to walk and tap when aim and reach matter too. The bot advances the game through the
// Step callback it is given, so game time passes only while a test steps or the bot is busy. State
// set by a direct call can be checked at once, while dialogs are checked after a step.
class GeraldRoomsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // 1 is keyboard and mouse. It is stored before the load, as is the level number, so the
        // scene starts up with both in place.
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);
        SaveManager::SetCurrentLevelNumber(4);
        ASSERT_TRUE(SceneManager::LoadSceneNow(4));
        StepSeconds(0.5f);
        puzzle = Object::FindObjectOfType<GeraldPuzzle>();
        player = Object::FindObjectOfType<PlayerController>();
        dialogs = DialogSystem::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests use these three
        // pointers without checking them again.
        ASSERT_TRUE(puzzle && player && dialogs);
    }
    // Returns the component on the item's template, or null when there is no such template. The
    // tests need it mainly for its itemType.
    HandItem* Item(const char* name) {
        GameObject* t = Resources::LoadTemplate(std::string("items/") + name);
        return t ? t->GetComponent<HandItem>() : nullptr;
    }
    // Gives the player an item, in the hand.
    void Give(const char* name) {
        // The item just added is taken to be in the last slot, so it is equipped by that position.
        player->inventory->AddItem(Item(name));
        player->EquipItem(player->inventory->ItemsCount() - 1);
        Step();
    }
    // Looks only at the sequence now current, not at those waiting behind it; with none current
    // the answer is false.
    bool Queued(DialogType type) {
        DialogSequence* s = dialogs->currentSequence();
        return s && s->dialogType == type;
    }
    // Waits for the dialogs now queued to end (their lines are voiced).
    void FinishDialogs() {
        // The result of the wait is dropped, so running out of the 60 seconds does not by itself
        // fail the test.
        test::LevelBot([this] { Step(); }).WaitUntil([&] { return dialogs->queuedCount() == 0; }, 60.0f);
    }
    // Places all four limbs the way the sockets do.
    void PlaceAll() {
        // Needs no aim and puts no limb in the inventory first. The order in which the sockets are
        // found does not matter, as each has its own limbIndex.
        for (LimbKeeper* keeper : Object::FindObjectsOfType<LimbKeeper>()) keeper->Interact();
    }
    // From the hall through the doorway to the lab, in front of the table.
    static void ToTheLab(test::LevelBot& bot) {
        ASSERT_TRUE(bot.WalkTo({0, 0, 2.5f}, 0.3f));
        ASSERT_TRUE(bot.WalkTo({0, 0, 6.2f}, 0.3f));
    }
    // Queues the press alone; the tests queue the release themselves before they press again.
    static void PressF() {
        Keyboard::current()->QueueKey(Key::F, true);
    }

    GeraldPuzzle* puzzle = nullptr;
    PlayerController* player = nullptr;
    DialogSystem* dialogs = nullptr;
};

// The four limbs, each with its socket: the limb kind is the socket's index + 6.
TEST_F(GeraldRoomsTest, EachLimbFitsOnlyItsOwnSocketAndLeavesTheInventoryWhenItDoes) {
    struct Case {
        const char* item;
        const char* socket;
        const char* wrongSocket;
        int index;
    };
    // The wrong socket is the one of the next row, and the last row wraps round to the first. The
    // index also picks the limb in puzzle->limbs.
    const Case cases[] = {{"LimbHandLeft", "SocketLeftArm", "SocketRightArm", 0},
                          {"LimbHandRight", "SocketRightArm", "SocketLeftLeg", 1},
                          {"LimbLegLeft", "SocketLeftLeg", "SocketRightLeg", 2},
                          {"LimbLegRight", "SocketRightLeg", "SocketLeftArm", 3}};
    test::LevelBot bot([this] { Step(); });
    ToTheLab(bot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        HandItem* limb = Item(c.item);
        ASSERT_NE(limb, nullptr);
        Give(c.item);
        GameObject* wrong = GameObject::Find(c.wrongSocket);
        GameObject* right = GameObject::Find(c.socket);
        ASSERT_TRUE(wrong && right);
        EXPECT_EQ(right->GetComponent<LimbKeeper>()->limbIndex, c.index);
        // Aimed from beside the body on the socket's own side; a limb needs no wait after equipping.
        bool leftSide = right->transform()->position().x < 0;
        ASSERT_TRUE(bot.WalkTo({leftSide ? -1.3f : 1.3f, 0, 6.6f}, 0.3f));
        ASSERT_TRUE(bot.WalkTo({leftSide ? -1.3f : 1.3f, 0, right->transform()->position().z}, 0.25f));
        // A socket that has taken its limb has its collider off and cannot be tapped: by the
        // fourth row the left arm's socket is already filled. One on the far side is left out
        // because the bot stands beside the body on the other side.
        if (wrong->GetComponent<SphereCollider>()->enabled() &&
            (wrong->transform()->position().x < 0) == leftSide) {
            ASSERT_TRUE(bot.TapAt(wrong->transform()->position()));
            EXPECT_TRUE(player->inventory->HasItem(limb->itemType)) << "a socket of another kind refuses it";
        }
        ASSERT_TRUE(bot.TapAt(right->transform()->position()));
        Step();
        EXPECT_FALSE(player->inventory->HasItem(limb->itemType));
        EXPECT_TRUE(puzzle->limbs[c.index]->activeSelf());
        EXPECT_FALSE(right->GetComponent<SphereCollider>()->enabled()) << "each socket takes one limb";
    }
    EXPECT_TRUE(puzzle->CheckPuzzle());
}

TEST_F(GeraldRoomsTest, TheFourthLimbWithoutTheAspirinBringsThePutLimbsLinesOnce) {
    auto* body = GameObject::Find("GeraldBody")->GetComponent<BoxCollider>();
    EXPECT_FALSE(body->enabled()) << "the pieces take no aspirin";
    for (int i = 0; i < 3; ++i) puzzle->AddLimb(i);
    EXPECT_FALSE(body->enabled());
    // The body becomes a target within this call, before any frame has passed; the lines are
    // looked for one step later.
    puzzle->AddLimb(3);
    EXPECT_TRUE(body->enabled());
    Step();
    EXPECT_TRUE(Queued(DialogType::Level4_PutLimbs));
    FinishDialogs();
    // Adding the last limb again finds the body whole a second time, which must not queue the
    // lines again.
    puzzle->AddLimb(3);
    Step();
    EXPECT_EQ(dialogs->queuedCount(), 0u);
}

TEST_F(GeraldRoomsTest, TheFourthLimbWhileHoldingTheAspirinBringsNoLines) {
    Give("Aspirin");
    for (int i = 0; i < 4; ++i) puzzle->AddLimb(i);
    Step();
    EXPECT_EQ(dialogs->queuedCount(), 0u);
    EXPECT_TRUE(GameObject::Find("GeraldBody")->GetComponent<BoxCollider>()->enabled());
}

TEST_F(GeraldRoomsTest, TheAspirinWakesAWholeGeraldWhoSpeaksThroughHisCameraAndLeavesHisKey) {
    PlaceAll();
    Give("Aspirin");
    test::LevelBot bot([this] { Step(); });
    ToTheLab(bot);
    ASSERT_TRUE(bot.WalkTo({1.3f, 0, 6.6f}, 0.3f));
    ASSERT_TRUE(bot.WalkTo({1.3f, 0, 8.3f}, 0.25f));
    // These must be over before the tap, or the check below that nothing is playing would see them
    // instead of Gerald's silence.
    FinishDialogs();  // the lines of the way in
    StepSeconds(0.4f);  // the aspirin, like any plain item, ignores taps just after equipping
    ASSERT_TRUE(bot.TapAt(GameObject::Find("GeraldBody")->transform()->position()));
    EXPECT_FALSE(player->inventory->HasItem(ItemType::Aspirin));
    EXPECT_EQ(GameObject::Find("GeraldParts"), nullptr);
    GameObject* alive = GameObject::Find("GeraldAlive");
    ASSERT_NE(alive, nullptr);
    // Two seconds after he appears, his lines, seen through his camera.
    StepSeconds(1.9f);
    // 1.9 seconds is just short of the delay and the next 0.2 make 2.1, just past it, so the start
    // of his lines is pinned between the two.
    EXPECT_FALSE(dialogs->isPlaying());
    StepSeconds(0.2f);
    EXPECT_TRUE(Queued(DialogType::Level4_GeraldAlive));
    Transform* cam = alive->transform()->Find("CamAlive");
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(dialogs->currentCutsceneCamera(), cam->GetComponent<Camera>());
    EXPECT_EQ(Camera::main(), cam->GetComponent<Camera>());
    EXPECT_EQ(GameObject::Find("KeyPickup"), nullptr);
    FinishDialogs();
    Step();
    EXPECT_EQ(GameObject::Find("GeraldAlive"), nullptr);
    EXPECT_NE(GameObject::Find("KeyPickup"), nullptr);
    // The main camera sits under the player again, so the view has been handed back.
    EXPECT_EQ(Camera::main()->GetComponentInParent<PlayerController>(), player);
}

// The first press finds neither condition met, the second only the whole body, the third both.
TEST_F(GeraldRoomsTest, FBringsAWholeGeraldToLifeInDebugModeOnlyAndOnlyOnce) {
    PressF();
    Step();
    EXPECT_NE(GameObject::Find("GeraldParts"), nullptr) << "not whole yet";
    Keyboard::current()->QueueKey(Key::F, false);
    PlaceAll();
    Step();
    PressF();
    Step();
    EXPECT_NE(GameObject::Find("GeraldParts"), nullptr) << "outside debug mode";
    Keyboard::current()->QueueKey(Key::F, false);
    Step();

    SaveManager::SetDebugMode(true);
    PressF();
    Step();
    EXPECT_EQ(GameObject::Find("GeraldParts"), nullptr);
    EXPECT_NE(GameObject::Find("GeraldAlive"), nullptr);
    Keyboard::current()->QueueKey(Key::F, false);
    // Longer than the two seconds before his lines; any sooner the dialog queue could still be
    // empty and FinishDialogs would return at once.
    StepSeconds(2.2f);
    FinishDialogs();
    Step();
    ASSERT_NE(GameObject::Find("KeyPickup"), nullptr);
    // Alive is final: F again brings back neither Gerald nor his lines.
    PressF();
    Step();
    Keyboard::current()->QueueKey(Key::F, false);
    // Long enough for a second set of lines to have started if the press had counted.
    StepSeconds(2.5f);
    EXPECT_EQ(GameObject::Find("GeraldAlive"), nullptr);
    EXPECT_FALSE(dialogs->isPlaying());
}

TEST_F(GeraldRoomsTest, ARainFadeCalledAgainRestartsFromTheVolumeItHasReached) {
    auto* level = Object::FindObjectOfType<Level4>();
    ASSERT_NE(level, nullptr);
    AudioSource* rain = level->rainSound;
    ASSERT_NE(rain, nullptr);
    level->SetRainSound(false);
    StepSeconds(1.05f);
    EXPECT_NEAR(rain->volume, 0.0f, 1e-3f);
    level->SetRainSound(true);
    // Half of the one-second fade in. The bounds below are loose, since the volume only has to be
    // somewhere midway.
    StepSeconds(0.5f);
    float reached = rain->volume;
    EXPECT_GT(reached, 0.2f);
    EXPECT_LT(reached, 0.95f);
    level->SetRainSound(true);
    Step();
    EXPECT_GE(rain->volume, reached - 1e-3f) << "no jump back to silence";
    // The first fade would have ended by now, at 0.5 + 0.7 = 1.2 seconds, so a volume still below
    // full shows that the second call started a new second. The next 0.35 bring that one to 1.05,
    // just past its end.
    StepSeconds(0.7f);
    EXPECT_LT(rain->volume, 0.999f) << "a fresh second-long fade, not the rest of the old one";
    StepSeconds(0.35f);
    EXPECT_NEAR(rain->volume, 1.0f, 1e-3f);
}

TEST_F(GeraldRoomsTest, TheGateStaysShutUntilThePadlockOpensAndTheDoorCountsTheLevelOnce) {
    auto* level = Object::FindObjectOfType<Level4>();
    auto* gate = GameObject::Find("ExitGate")->GetComponent<Openable>();
    auto* lock = GameObject::Find("Padlock")->GetComponent<Lock>();
    ASSERT_TRUE(level && gate && lock);
    // Asking the level directly while the padlock is shut must leave the gate shut.
    level->CheckLocks();
    EXPECT_FALSE(gate->isOpened);
    // A tap on the bars does not open them.
    test::LevelBot bot([this] { Step(); });
    ToTheLab(bot);
    ASSERT_TRUE(bot.WalkTo({1.3f, 0, 6.6f}, 0.3f));
    ASSERT_TRUE(bot.WalkTo({1.3f, 0, 10.2f}, 0.3f));
    ASSERT_TRUE(bot.WalkTo({-0.3f, 0, 11.0f}, 0.25f));
    // The point is given in the gate's own space, 0.3 across and 1.5 up, and turned into a world
    // position to aim at.
    ASSERT_TRUE(bot.TapAt(gate->transform()->TransformPoint({0.3f, 1.5f, 0})));
    EXPECT_FALSE(gate->isOpened);
    // The padlock takes the key only.
    ASSERT_TRUE(bot.TapAt(lock->transform()->position()));
    EXPECT_FALSE(lock->isOpened);
    Give("Key");
    // The key needs the same short wait after equipping as the aspirin before its tap counts.
    StepSeconds(0.4f);
    ASSERT_TRUE(bot.TapAt(lock->transform()->position()));
    EXPECT_TRUE(lock->isOpened);
    // No second tap on the gate is needed: opening the padlock opens it.
    EXPECT_TRUE(gate->isOpened);
    EXPECT_TRUE(lock->transform()->GetChild(0)->gameObject()->activeSelf()) << "the open shackle";

    auto* door = Object::FindObjectOfType<DoorLevel4>();
    ASSERT_NE(door, nullptr);
    door->Interact();
    // Both calls come before any frame passes, so the second meets a door already used. The stored
    // level must go from 4 to 5, not to 6.
    door->Interact();
    StepSeconds(1.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 5);
    EXPECT_EQ(SaveManager::currentLevelNumber(), 5);
}

}  // namespace
