// The dragon by the gate: each slot takes one coin from the player and shows it; a filled slot
// takes nothing more; the dragon's calls run once, when its last slot fills.
#include <vector>

#include "EngineTest.h"
#include "interaction/HandItem.h"
#include "interaction/Inventory.h"
#include "interaction/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "puzzles/Dragon.h"
#include "puzzles/DragonSlot.h"

using namespace engine;

namespace {

// Places the dragon template on a floor beside the level shell that brings the player, then fills
// slots and watches what changes. Interact pays with a coin from the player's inventory, while Add
// fills a slot without one; either way the last slot to fill sets off the dragon. The tests read
// the result from the coin count, each slot's first child, the eyes and a probe object switched on
// by the dragon's own call list.
class DragonTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        ASSERT_NE(PlaceTemplate("LevelShell"), nullptr);
        inventory = Object::FindObjectOfType<PlayerController>()->inventory.get();
        GameObject* statue = PlaceTemplate("props/Dragon");
        ASSERT_NE(statue, nullptr);
        dragon = statue->GetComponent<Dragon>();
        ASSERT_NE(dragon, nullptr);
        ASSERT_EQ(dragon->dragonSlots.size(), 3u);
        eyes = statue->transform()->Find("eyesGlow")->gameObject();
        // A probe for the scene's own call after the eyes.
        probe = GameObject::Create("Gate");
        probe->SetActive(false);
        // Appended behind whatever calls the template already carries, so an active probe means
        // that the list has run.
        dragon->onFilled.calls.push_back({probe, "", "SetActive", CallArg(true)});
    }
    void GiveCoins(int n) {
        HandItem* coin = Resources::CreateTemplate("TestCoin")->AddComponent<HandItem>();
        coin->itemType = ItemType::Coin;
        // Countable coins share one inventory entry, which is why Coins can return the count of
        // the first one it finds.
        coin->countable = true;
        for (int i = 0; i < n; ++i) inventory->AddItem(coin);
    }
    int Coins() const {
        for (const Ref<HandItem>& item : inventory->items)
            if (item && item->itemType == ItemType::Coin) return item->count;
        return 0;
    }
    DragonSlot* Slot(int i) const { return dragon->dragonSlots[static_cast<size_t>(i)].get(); }
    // The coin model has to stay the slot's first child in the template, since it is found by
    // index and not by name.
    static bool Shows(DragonSlot* slot) { return slot->transform()->GetChild(0)->gameObject()->activeSelf(); }

    Inventory* inventory = nullptr;
    Dragon* dragon = nullptr;
    GameObject* eyes = nullptr;
    GameObject* probe = nullptr;
};

TEST_F(DragonTest, ASlotTakesOneCoinShowsItAndThenTakesNoMore) {
    GiveCoins(2);
    ASSERT_EQ(Coins(), 2);
    DragonSlot* slot = Slot(1);
    EXPECT_EQ(slot->interWith, ItemType::Coin);
    EXPECT_FALSE(Shows(slot));
    slot->Interact();
    EXPECT_TRUE(slot->isAdded);
    EXPECT_TRUE(Shows(slot));
    EXPECT_EQ(Coins(), 1);
    EXPECT_FALSE(slot->GetComponent<SphereCollider>()->enabled()) << "nothing left there to aim at";
    // Called directly, past the disabled collider, so the slot itself has to refuse: the count
    // stays at 2 - 1 = 1.
    slot->Interact();
    EXPECT_EQ(Coins(), 1);
    EXPECT_FALSE(dragon->IsFilled());
}

TEST_F(DragonTest, TheLastSlotLightsTheEyesAndRunsTheCallsOnce) {
    GiveCoins(3);
    // The middle slot is left for last, so filling has to depend on all three and not on the
    // highest index.
    Slot(0)->Interact();
    Slot(2)->Interact();
    EXPECT_FALSE(eyes->activeSelf());
    EXPECT_FALSE(probe->activeSelf());
    Slot(1)->Interact();
    EXPECT_TRUE(dragon->IsFilled());
    EXPECT_TRUE(eyes->activeSelf());
    EXPECT_TRUE(probe->activeSelf());
    EXPECT_EQ(Coins(), 0);
    // Filled once: a later check runs nothing again.
    probe->SetActive(false);
    // The probe was just switched off, so either a repeated check or an Add on a full slot would
    // show by switching it on again.
    dragon->CheckSlots();
    Slot(1)->Add();
    EXPECT_FALSE(probe->activeSelf());
}

TEST_F(DragonTest, TheSceneEventAddFillsASlotWithoutAnItem) {
    // No coins are handed out here, so the slots cannot be drawing on the inventory.
    for (int i = 0; i < 3; ++i) Slot(i)->Add();
    EXPECT_TRUE(Shows(Slot(0)));
    EXPECT_TRUE(dragon->IsFilled());
    EXPECT_TRUE(probe->activeSelf());
}

TEST_F(DragonTest, ADragonWithoutSlotsIsNeverFilled) {
    // "Every slot is filled" holds trivially for an empty list, so the empty case needs its own
    // answer.
    Dragon* bare = GameObject::Create("Bare")->AddComponent<Dragon>();
    bare->CheckSlots();
    EXPECT_FALSE(bare->IsFilled());
}

}  // namespace
