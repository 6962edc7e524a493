// The coin puzzle on the freight yard's own scene: the line it lays out, the spray it hands over,
// the ladders and laptop it hangs on wagons, the hint on the second start of a run, the door.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "core/ListExtensions.h"
#include "core/SaveManager.h"
#include "dialog/DialogSequence.h"
#include "dialog/DialogSystem.h"
#include "interaction/Inventory.h"
#include "interaction/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/store/PlayerPrefs.h"
#include "player/LadderArea.h"
#include "puzzles/Laptop.h"
#include "puzzles/MouthCoinKeeper.h"
#include "puzzles/PuzzleCoins.h"
#include "trains/Wagon.h"

using namespace engine;

namespace {

// One number serves both as the saved level number and as the index of the scene to load, so the
// two cannot drift apart.
constexpr int kYard = 3;

// Each test calls LoadYard itself, as some need a particular seed or several loads. The puzzle
// pointer belongs to the scene loaded last, so it has to be read again after another load.
class PuzzleCoinsTest : public test::EngineTest {
protected:
    void LoadYard(int seed = 1) {
        // Both generators, the input type and the level number are set before the load, because
        // objects may read them while the scene wakes. The same seed then gives the same yard.
        Random::InitState(seed);
        ListExtensions::SetSeed(static_cast<uint32_t>(seed));
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);
        SaveManager::SetCurrentLevelNumber(kYard);
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(kYard, &error)) << error;
        Step(2);
        puzzle = Object::FindObjectOfType<PuzzleCoins>();
        ASSERT_NE(puzzle, nullptr);
    }
    // Whether the dialog of `type` is the one playing or next to play.
    static bool Queued(DialogType type) {
        // Only the front sequence is looked at: a dialog waiting behind another one gives false,
        // as does a missing dialog system.
        DialogSystem* dialogs = DialogSystem::Instance();
        return dialogs && dialogs->currentSequence() && dialogs->currentSequence()->dialogType == type;
    }
    PuzzleCoins* puzzle = nullptr;
};

// The deal is random, so the rules are checked on six fixed seeds, which keeps a failure
// repeatable.
TEST_F(PuzzleCoinsTest, TheLineHoldsFourCoinWagonsAmongTenInFacingPairs) {
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LoadYard(seed);
        const std::vector<WagonType>& kinds = puzzle->WagonTypes();
        ASSERT_EQ(kinds.size(), 10u);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), WagonType::Coin), 4);
        for (WagonType kind : kinds) EXPECT_NE(kind, WagonType::Common);
        ASSERT_EQ(puzzle->Wagons().size(), 10u);

        // Pairs every 7 units down the yard, one each side of the track, doors to the aisle.
        std::multiset<int> alongTrack;
        // A multiset keeps both wagons of a pair, so a missing partner shows up; a plain set would
        // hide it.
        for (const Ref<Wagon>& wagon : puzzle->Wagons()) {
            Vector3 at = wagon->transform()->position();
            EXPECT_NEAR(std::abs(at.x), 5.0f, 1e-3f);
            EXPECT_NEAR(at.y, 0.0f, 1e-3f);
            // Rounding absorbs float noise: 8.9999 becomes 9, where a bare cast would cut it to 8.
            alongTrack.insert(static_cast<int>(std::lround(at.z)));
            Vector3 door = wagon->transform()->forward();
            // A wagon at x = -5 must look along +x and one at x = 5 along -x, so both doors point
            // at the middle.
            EXPECT_NEAR(door.x, at.x < 0 ? 1.0f : -1.0f, 1e-3f);
        }
        // The five pairs stand at 2 + 7 * i for i from 0 to 4.
        EXPECT_EQ(alongTrack, (std::multiset<int>{2, 2, 9, 9, 16, 16, 23, 23, 30, 30}));
    }
}

TEST_F(PuzzleCoinsTest, ThePlayerStartsHoldingTheSprayAlone) {
    LoadYard();
    auto* player = Object::FindObjectOfType<PlayerController>();
    ASSERT_EQ(player->inventory->ItemsCount(), 1);
    EXPECT_EQ(player->inventory->GetItem(0)->itemType, ItemType::Spray);
    ASSERT_NE(player->equippedHandItem(), nullptr);
    EXPECT_EQ(player->equippedHandItem()->itemType, ItemType::Spray);
    EXPECT_EQ(GameObject::Find("SprayPickup"), nullptr);
}

TEST_F(PuzzleCoinsTest, LaddersAndTheLaptopHangOnTheirNearestWagonAndMoveWithIt) {
    LoadYard();
    std::vector<Transform*> hung;
    for (Vesk::LadderArea* ladder : Object::FindObjectsOfType<Vesk::LadderArea>()) hung.push_back(ladder->transform());
    hung.push_back(Object::FindObjectOfType<Laptop>()->transform());
    // With the one laptop added, three means exactly two ladders.
    ASSERT_EQ(hung.size(), 3u);
    for (Transform* t : hung) {
        SCOPED_TRACE(t->gameObject()->name());
        ASSERT_NE(t->parent(), nullptr);
        EXPECT_EQ(t->parent()->gameObject()->name(), "wagon");
        // The model named "wagon" sits below the object that carries the Wagon component, hence
        // the two steps up.
        Wagon* wagon = t->parent()->parent()->GetComponent<Wagon>();
        ASSERT_NE(wagon, nullptr);
        for (Wagon* other : Object::FindObjectsOfType<Wagon>())
            EXPECT_LE(Vector3::Distance(wagon->transform()->position(), t->position()),
                      Vector3::Distance(other->transform()->position(), t->position()));
        Vector3 before = t->position();
        // The shift must carry the hung object along, which proves real parenting and not just a
        // matching position. It is not undone, so later items are measured in a yard with this
        // wagon one unit further on.
        wagon->transform()->SetPosition(wagon->transform()->position() + Vector3(0, 0, 1));
        EXPECT_NEAR(t->position().z, before.z + 1.0f, 1e-4f);
    }
}

TEST_F(PuzzleCoinsTest, TheLaptopShowsEveryMarkAndSpeaksOnceASecondLater) {
    LoadYard();
    for (const Ref<Wagon>& wagon : puzzle->Wagons()) EXPECT_FALSE(wagon->mark->activeSelf());
    Laptop* laptop = Object::FindObjectOfType<Laptop>();
    laptop->Interact();
    for (const Ref<Wagon>& wagon : puzzle->Wagons()) EXPECT_TRUE(wagon->mark->activeSelf());
    // The checks at 0.9 s and 1.1 s bracket the one-second delay.
    StepSeconds(0.9f);
    EXPECT_FALSE(Queued(DialogType::Level3_MarksShown));
    StepSeconds(0.2f);
    EXPECT_TRUE(Queued(DialogType::Level3_MarksShown));
    // Its screen shows the marks now.
    Renderer* screen = laptop->transform()->Find("lid/screen")->GetComponent<Renderer>();
    EXPECT_EQ(screen->material()->mainTexture(), laptop->usedTexture.get());
    // A second use shows the marks again but says nothing new.
    for (int i = 0; i < 60 * 30 && DialogSystem::Instance()->queuedCount() > 0; ++i) Step();
    // A line still queued from the first use would spoil the last check, so the test stops here
    // unless the loop above has emptied the queue within its 1800 frames.
    ASSERT_FALSE(Queued(DialogType::Level3_MarksShown));
    laptop->Interact();
    StepSeconds(1.2f);
    EXPECT_FALSE(Queued(DialogType::Level3_MarksShown));
}

TEST_F(PuzzleCoinsTest, TheWagonHintPlaysOnTheSecondStartOfARunOnly) {
    // Indexed by start: the count reaches 2 at index 1, the one place where the hint is due.
    const bool expected[] = {false, true, false};
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        LoadYard(start + 1);
        EXPECT_EQ(PuzzleCoins::GameOverCount(), start + 1);
        EXPECT_EQ(Queued(DialogType::Level3_WagonCheck), expected[start]);
    }
    // A new run of the program counts from the start again.
    RestartEngine();
    LoadYard();
    // The count survived the three loads above but not the restart, so it reads 1 here and not 4.
    EXPECT_EQ(PuzzleCoins::GameOverCount(), 1);
}

TEST_F(PuzzleCoinsTest, TheDoorOpensASecondAfterTheLastMouthIsFed) {
    LoadYard();
    Transform* left = GameObject::Find("DoubleDoor")->transform()->Find("doorLeft");
    Transform* right = GameObject::Find("DoubleDoor")->transform()->Find("doorRight");
    std::vector<Ref<MouthCoinKeeper>> mouths = puzzle->coinKeepers;
    ASSERT_EQ(mouths.size(), 5u);
    // Feeds four of the five mouths and leaves the last. CheckCoins follows each one, giving the
    // puzzle four chances to open too early.
    for (size_t i = 0; i + 1 < mouths.size(); ++i) {
        mouths[i]->Add();
        puzzle->CheckCoins();
    }
    // Three seconds is well past the one-second delay of a solved puzzle, so a door still shut
    // means that four mouths are not enough.
    StepSeconds(3.0f);
    EXPECT_FALSE(Queued(DialogType::Level3_Solved));
    EXPECT_NEAR(left->localEulerAngles().y, 0.0f, 0.01f);

    mouths.back()->Add();
    puzzle->CheckCoins();
    // The dialog is queued within the call itself; only the door waits.
    EXPECT_TRUE(Queued(DialogType::Level3_Solved));
    StepSeconds(0.9f);
    EXPECT_NEAR(left->localEulerAngles().y, 0.0f, 0.01f);
    // The leaves turn over the door sound's length, a second after.
    StepSeconds(0.2f + puzzle->doorOpenSound->length() + 0.1f);
    // Angles read from 0 to 360, so a turn of -90 degrees shows as 270, the mirror of the right
    // leaf's 90.
    EXPECT_NEAR(left->localEulerAngles().y, 270.0f, 0.5f);
    EXPECT_NEAR(right->localEulerAngles().y, 90.0f, 0.5f);
}

TEST_F(PuzzleCoinsTest, SettingWagonsDealsFourCoinsAndLoosensTheMonsters) {
    LoadYard();
    puzzle->SettingWagons();
    int coins = 0;
    for (const Ref<Wagon>& wagon : puzzle->Wagons()) {
        bool coin = wagon->wagonType == WagonType::Coin;
        // The bool adds 0 or 1.
        coins += coin;
        auto* body = wagon->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        // Compared both ways: a coin wagon must be kinematic, so forces leave it alone, and any
        // other wagon must not be.
        EXPECT_EQ(body->isKinematic(), coin);
    }
    EXPECT_EQ(coins, 4);
}

// Needs no yard: its test builds the wagons by hand to get fewer than a scene would hold.
class SettingWagonsTest : public test::EngineTest {};

TEST_F(SettingWagonsTest, FewerThanFourWagonsIsAnErrorAndChangesNoKind) {
    // All three start as the same monster kind, so even a partial deal would show up as a changed
    // wagon.
    for (int i = 0; i < 3; ++i) GameObject::Create("Wagon")->AddComponent<Wagon>()->wagonType = WagonType::MonsterSpider;
    auto* puzzle = GameObject::Create("Puzzle")->AddComponent<PuzzleCoins>();
    Step();
    puzzle->SettingWagons();
    EXPECT_TRUE(test::Logged("Not enough wagons"));
    for (Wagon* wagon : Object::FindObjectsOfType<Wagon>()) EXPECT_EQ(wagon->wagonType, WagonType::MonsterSpider);
}

}  // namespace
