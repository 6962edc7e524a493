// The freight yard's devices and wagons on the level's own scene: the coin box and the guitar,
// the mouths, the plates and the spray, the coin wagons, the monsters.
#include <algorithm>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "core/ListExtensions.h"
#include "core/SaveManager.h"
#include "core/SoundManager.h"
#include "dialog/DialogSequence.h"
#include "dialog/DialogSystem.h"
#include "interaction/HandItemCoin.h"
#include "interaction/HandItemGuitar.h"
#include "interaction/Inventory.h"
#include "interaction/ItemPickup.h"
#include "interaction/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/store/PlayerPrefs.h"
#include "player/Player.h"
#include "puzzles/CoinBox.h"
#include "puzzles/MouthCoinKeeper.h"
#include "puzzles/PuzzleCoins.h"
#include "puzzles/WallMarkLevel3.h"
#include "trains/WagonCoin.h"
#include "trains/WagonEnemy.h"

using namespace engine;

namespace {

// The tests run on the level's real scene, loaded afresh for each, so positions and counts come
// from the level and not from the fixture. Things are looked up by type or kind, and places are
// worked out relative to what was found. Items are the shared templates themselves, which is why a
// test can read the coin count from a template after the box has paid.
class YardDevicesTest : public test::EngineTest {
protected:
    // The base class must come first, since it starts the engine that the scene is loaded into. A
    // fatal failure inside LoadYard makes GoogleTest skip the test body, so the tests use the
    // player without checking it again.
    void SetUp() override {
        EngineTest::SetUp();
        LoadYard();
    }
    void LoadYard() {
        // Both generators are seeded before the load, so that values drawn while the scene is
        // built repeat from run to run.
        Random::InitState(7);
        ListExtensions::SetSeed(7);
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);
        SaveManager::SetCurrentLevelNumber(3);
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(3, &error)) << error;
        Step(2);
        // Looked up on every load, because a test may call LoadYard again and the pointer must
        // then name the new scene's player.
        player = Object::FindObjectOfType<PlayerController>();
        ASSERT_NE(player, nullptr);
    }
    // Returns the component on the template, not on a copy. The result is null when the template
    // is missing or carries no HandItem.
    HandItem* Template(const char* name) {
        GameObject* t = Resources::LoadTemplate(name);
        return t ? t->GetComponent<HandItem>() : nullptr;
    }
    // Puts the player's feet at `at` (the capsule follows at once).
    void PutPlayer(Vector3 at) {
        player->transform()->SetPosition(at);
        // Without the sync, a physics query in the following frame could still find the capsule at
        // its old place.
        Physics::SyncTransforms();
        Step();
    }
    // Matches the component class and the wagonType field, so a T set to another kind is left out.
    template <class T>
    std::vector<T*> OfKind(WagonType kind) {
        std::vector<T*> out;
        for (T* w : Object::FindObjectsOfType<T>())
            if (w->wagonType == kind) out.push_back(w);
        return out;
    }
    // Takes the first monster found, or null if the scene has none. Its side of the yard is not
    // fixed here, so callers read it from the sign of its x.
    WagonEnemy* AMonster() {
        for (WagonEnemy* w : Object::FindObjectsOfType<WagonEnemy>()) return w;
        return nullptr;
    }
    // One-shot copies of the clip playing under the sound manager now.
    int Playing(const std::string& clip) const {
        // Objects already marked for destruction are skipped, since they may still be listed as
        // children for a while after their sound has ended.
        int n = 0;
        for (Transform* child : SoundManager::Instance()->transform()->children())
            if (child->gameObject()->name() == clip && !child->gameObject()->IsDestroyRequested()) ++n;
        return n;
    }
    // Gives None when nothing is being said, so tests can compare types without a null check.
    static DialogType Head() {
        DialogSequence* s = DialogSystem::Instance()->currentSequence();
        return s ? s->dialogType : DialogType::None;
    }

    PlayerController* player = nullptr;
};

TEST_F(YardDevicesTest, TheBoxPaysACoinPerStrikeAndTheLastTakesTheGuitarAndTheBox) {
    CoinBox* box = Object::FindObjectOfType<CoinBox>();
    ASSERT_NE(box, nullptr);
    // Three coins make the third strike the last one, so one loop covers both the ordinary strikes
    // and the final one.
    box->coinsCount = 3;
    HandItem* guitar = Template("items/Guitar");
    player->inventory->AddItem(guitar);
    Texture2D* before = box->GetComponent<Renderer>()->material()->mainTexture();
    for (int strike = 1; strike <= 3; ++strike) {
        SCOPED_TRACE("strike " + std::to_string(strike));
        EXPECT_TRUE(box->ReceiveItem(*guitar));
        StepSeconds(0.3f);
        EXPECT_EQ(box->CurrentCoinsCount(), strike);
        // The count sits on the coin template and starts from zero, so it should equal the number
        // of strikes so far.
        EXPECT_EQ(Template("items/Coin")->count, strike);
        // True for strikes 1 and 2, false for strike 3: the guitar must leave on the last coin and
        // not before. The texture check below flips at the same strike.
        EXPECT_EQ(player->inventory->HasItem(ItemType::Guitar), strike < 3);
        EXPECT_EQ(box->GetComponent<Renderer>()->material()->mainTexture() == before, strike < 3);
    }
    EXPECT_EQ(box->GetComponent<Collider>(), nullptr);
    // Nothing is left to strike.
    box->Interact();
    EXPECT_EQ(box->CurrentCoinsCount(), 3);
    EXPECT_EQ(Template("items/Coin")->count, 3);
}

// The plain tap is covered by the dontInteractAutomatically flag and not by a real click. The zero
// count shows that the refused spray paid nothing.
TEST_F(YardDevicesTest, OnlyTheGuitarStrikesTheBoxAndAPlainTapDoesNothing) {
    CoinBox* box = Object::FindObjectOfType<CoinBox>();
    EXPECT_FALSE(box->ReceiveItem(*Template("items/Spray")));
    EXPECT_TRUE(box->dontInteractAutomatically);
    EXPECT_EQ(box->CurrentCoinsCount(), 0);
}

TEST_F(YardDevicesTest, AMouthSnapsAtANearPlayerUntilItIsFedThenKeepsItsCoin) {
    MouthCoinKeeper* mouth = Object::FindObjectOfType<PuzzleCoins>()->coinKeepers.front().get();
    Vector3 at = mouth->transform()->position();
    EXPECT_GE(mouth->hitDelay, 1.0f);
    EXPECT_LE(mouth->hitDelay, 4.0f);
    // Far off: no snap.
    PutPlayer({at.x, 0, at.z - 10});
    int snaps = 0;
    // 8.5 seconds is more than twice the longest allowed delay of 4, so a mouth that ignored
    // distance would be caught even if its timer had just restarted.
    for (float t = 0; t < 8.5f; t += 1.0f / 60.0f) {
        Step();
        // This adds up frames spent in the Hit state, not separate snaps; only zero is meaningful.
        snaps += mouth->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Hit") ? 1 : 0;
    }
    EXPECT_EQ(snaps, 0);
    // Beside it: it snaps about every hitDelay seconds.
    PutPlayer({at.x, 0, at.z - 1.5f});
    bool snapped = false;
    // Polls frame by frame, because the Hit state may be short. The extra 0.1 seconds allows a few
    // frames for the animator to enter it.
    for (float t = 0; t < mouth->hitDelay + 0.1f && !snapped; t += 1.0f / 60.0f) {
        Step();
        snapped = mouth->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Hit");
    }
    EXPECT_TRUE(snapped);

    // A coin: it keeps it in view, takes no other, and never snaps again.
    HandItem* coin = Template("items/Coin");
    EXPECT_FALSE(mouth->ReceiveItem(*Template("items/Spray")));
    EXPECT_TRUE(mouth->ReceiveItem(*coin));
    EXPECT_TRUE(mouth->isAdded);
    EXPECT_TRUE(mouth->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(mouth->GetComponent<Collider>()->enabled());
    EXPECT_FALSE(mouth->ReceiveItem(*coin));
    // Lets a snap that was already under way finish before the loop below forbids the state.
    StepSeconds(1.0f);
    for (float t = 0; t < 9.0f; t += 1.0f / 60.0f) {
        Step();
        // An assertion stops at the first bad frame instead of reporting hundreds of them.
        ASSERT_FALSE(mouth->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
    }
}

TEST_F(YardDevicesTest, TheSprayPaintsAPlateWithItsWagonsKindOnceAndTheFirstPlateOfARunSpeaks) {
    std::vector<WallMarkLevel3*> plates = Object::FindObjectsOfType<WallMarkLevel3>();
    ASSERT_EQ(plates.size(), 10u);
    HandItem* spray = Template("items/Spray");
    EXPECT_FALSE(plates[0]->ReceiveItem(*Template("items/Guitar")));
    for (WallMarkLevel3* plate : {plates[0], plates[1]}) {
        ASSERT_TRUE(plate->ReceiveItem(*spray));
        // The enum value serves as the index into texturesByType, so that list has to follow the
        // order of WagonType.
        auto kind = static_cast<size_t>(plate->GetComponentInParent<Wagon>()->wagonType);
        EXPECT_EQ(plate->GetComponent<Renderer>()->material()->mainTexture(), plate->texturesByType[kind].get());
        EXPECT_FALSE(plate->GetComponent<Collider>()->enabled());
    }
    EXPECT_EQ(Head(), DialogType::Level3_MarkedFirst);
    EXPECT_EQ(DialogSystem::Instance()->queuedCount(), 1u);
    // Once per run of the program: a restarted level says nothing at its first plate.
    LoadYard();
    Object::FindObjectsOfType<WallMarkLevel3>()[0]->ReceiveItem(*spray);
    EXPECT_NE(Head(), DialogType::Level3_MarkedFirst);
}

TEST_F(YardDevicesTest, ThreeStrikesBreakACoinWagonAndLeaveItsCoinTwoOnlyShakeIt) {
    std::vector<WagonCoin*> wagons = OfKind<WagonCoin>(WagonType::Coin);
    ASSERT_EQ(wagons.size(), 4u);
    // The Ref turns false once the wagon is destroyed, which a raw pointer could not show.
    Ref<WagonCoin> wagon(wagons.front());
    Vector3 at = wagon->transform()->position();
    wagon->Interact();
    StepSeconds(0.2f);
    // Struck again after only 0.2 seconds: if a shake is still running, its displaced position
    // must not become the new resting place.
    wagon->Interact();
    StepSeconds(1.0f);
    ASSERT_TRUE(wagon);
    EXPECT_FALSE(test::Logged("COIN WAGON DESTROYED"));
    EXPECT_EQ(wagon->transform()->position(), at);  // the shake settles where it began

    wagon->Interact();
    EXPECT_TRUE(test::Logged("COIN WAGON DESTROYED"));
    wagon->Interact();  // while it shrinks
    StepSeconds(0.3f);
    EXPECT_FALSE(wagon);
    std::vector<ItemPickup*> coins;
    // Searches the whole scene, so a second coin dropped by the strike during the shrinking would
    // be counted too.
    for (ItemPickup* p : Object::FindObjectsOfType<ItemPickup>())
        if (p->handItem && p->handItem->itemType == ItemType::Coin) coins.push_back(p);
    ASSERT_EQ(coins.size(), 1u);
    Vector3 lies = coins[0]->transform()->position();
    EXPECT_NEAR(lies.x, at.x, 0.6f);
    EXPECT_NEAR(lies.z, at.z, 0.6f);
    // The coin should lie about one unit above the wagon's origin: for a wagon at height 0,
    // anywhere from 0.4 to 1.6 passes.
    EXPECT_NEAR(lies.y, at.y + 1.0f, 0.6f);
    EXPECT_EQ(Playing("Audio/Wagons/Explosion"), 1);
}

TEST_F(YardDevicesTest, AMonsterWokenNearThePlayerWalksTwoSecondsLaterAFarOneWaits) {
    WagonEnemy* monster = AMonster();
    ASSERT_NE(monster, nullptr);
    Vector3 at = monster->transform()->position();
    // Points from the monster towards x = 0. A monster at x = -3 gives side 1 and puts the player
    // at x = 1; one at x = 3 gives -1 and puts him at x = -1.
    const float side = at.x < 0 ? 1.0f : -1.0f;
    // 4 units away: walking once awake.
    PutPlayer({at.x + side * 4.0f, 0, at.z});
    monster->Interact();
    EXPECT_TRUE(monster->monsterLook->activeSelf());
    // The checks at 1.9 and 2.1 seconds bracket the two-second waking time.
    StepSeconds(1.9f);
    EXPECT_FALSE(monster->IsAwakened());
    StepSeconds(0.2f);
    EXPECT_TRUE(monster->IsAwakened());
    EXPECT_TRUE(monster->IsWalking());
    EXPECT_FALSE(monster->mark->activeSelf());
    EXPECT_EQ(Playing("Audio/Puzzles/Scary"), 1);
}

TEST_F(YardDevicesTest, AFarPlayerIsLeftAloneUntilHeComesWithinFiveUnits) {
    WagonEnemy* monster = AMonster();
    Vector3 at = monster->transform()->position();
    const float side = at.x < 0 ? 1.0f : -1.0f;
    PutPlayer({at.x + side * 8.5f, 0, at.z});
    monster->Interact();
    // Three seconds outlasts the waking time, so only the distance can be holding the monster
    // back.
    StepSeconds(3.0f);
    EXPECT_TRUE(monster->IsAwakened());
    EXPECT_FALSE(monster->IsWalking());
    EXPECT_EQ(monster->transform()->position(), at);
    PutPlayer({at.x + side * 4.5f, 0, at.z});
    // PutPlayer runs a single frame, and that must be enough for the awake monster to notice him.
    EXPECT_TRUE(monster->IsWalking());
}

TEST_F(YardDevicesTest, AWalkingMonsterBurstsTheSleepingWagonsItTouchesButNotAnAwakeOne) {
    std::vector<WagonEnemy*> monsters = Object::FindObjectsOfType<WagonEnemy>();
    ASSERT_GE(monsters.size(), 2u);
    WagonEnemy* walker = monsters[0];
    WagonEnemy* awake = monsters[1];
    std::vector<WagonCoin*> coins = OfKind<WagonCoin>(WagonType::Coin);
    Ref<WagonCoin> sleeper(coins.front());
    Ref<WagonEnemy> awakeRef(awake);
    // Far from the player, both woken.
    PutPlayer({0, 0, -11});
    walker->Interact();
    awake->Interact();
    StepSeconds(2.1f);
    ASSERT_TRUE(walker->IsAwakened());
    // The walker bumps into the sleeping coin wagon, then into the awake monster.
    walker->transform()->SetPosition(sleeper->transform()->position() + Vector3(0, 0, 1.0f));
    StepSeconds(0.2f);
    EXPECT_FALSE(sleeper);
    EXPECT_EQ(Playing("Audio/Wagons/SmallExplosion"), 1);
    walker->transform()->SetPosition(awake->transform()->position() + Vector3(0, 0, 1.0f));
    StepSeconds(0.2f);
    EXPECT_TRUE(awakeRef);
}

TEST_F(YardDevicesTest, TheGuitarRingsOnWagonsSwishesAtNothingAndIsSilentAtAWall) {
    HandItem* guitarTemplate = Template("items/Guitar");
    player->inventory->AddItem(guitarTemplate);
    player->EquipItem(player->inventory->ItemsCount() - 1);
    StepSeconds(0.5f);
    auto* guitar = dynamic_cast<HandItemGuitar*>(player->equippedHandItem());
    ASSERT_NE(guitar, nullptr);
    // A default hit has no collider, which stands for a swing through empty air.
    RaycastHit nothing;
    guitar->UseItem(nothing);
    EXPECT_EQ(Playing("Audio/Items/GuitarSwing"), 1);
    StepSeconds(0.4f);

    RaycastHit wall;
    ASSERT_TRUE(Physics::Raycast({5, 3.5f, 34}, Vector3::forward(), wall, 10.0f));
    // Pins down what the ray met, so that a changed level fails here and does not make the silence
    // check meaningless.
    ASSERT_EQ(wall.collider()->gameObject()->name(), "NorthWallRight");
    guitar->UseItem(wall);
    EXPECT_EQ(Playing("Audio/Items/GuitarHit"), 0);
    StepSeconds(0.4f);

    RaycastHit onWagon;
    WagonEnemy* monster = AMonster();
    Vector3 at = monster->transform()->position();
    // The ray leaves the middle of the yard towards the monster's side, 1.5 units along z from its
    // centre.
    ASSERT_TRUE(Physics::Raycast({0, 1.8f, at.z + 1.5f}, Vector3(at.x < 0 ? -1.0f : 1.0f, 0, 0), onWagon, 10.0f));
    guitar->UseItem(onWagon);
    EXPECT_EQ(Playing("Audio/Items/GuitarHit"), 1);
    // A swing within 0.3 s of the last strike is ignored (the first swing's sound is over).
    ASSERT_EQ(Playing("Audio/Items/GuitarSwing"), 0);
    // No frame passes between the two swings, so this one falls inside the 0.3 seconds.
    guitar->UseItem(nothing);
    EXPECT_EQ(Playing("Audio/Items/GuitarSwing"), 0);
}

}  // namespace
