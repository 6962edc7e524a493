/*
 * Checks the inventory together with the slot bar that shows it and the hand that holds a copy of
 * an item. Calls on the inventory change counts kept on the item templates, Bar() reads the
 * widgets' texts back, and Equipped() names the copy in the hand. Comparing the bar as a whole
 * list covers order, count text and leftover widgets at once.
 */
#include <string>
#include <vector>

#include "InteractionTestSupport.h"
#include "interaction/InventoryUI.h"
#include "interaction/SlotItemUI.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

// The player's inventory with its slot bar.
class InventoryTest : public test::InteractionTest {
protected:
    void SetUp() override {
        // The base set-up must come first because it creates the inventory that the bar is linked
        // to below.
        test::InteractionTest::SetUp();
        GameObject* slot = Resources::CreateTemplate("Slot");
        slot->AddComponent<RectTransform>()->SetSizeDelta({80, 80});
        slot->AddComponent<Image>();
        slot->AddComponent<Button>();
        SlotItemUI* slotUI = slot->AddComponent<SlotItemUI>();
        slotUI->icon = slot->GetComponent<Image>();
        slotUI->countText = GameObject::Create("Count", slot->transform())->AddComponent<Text>();
        slotUI->nameText = GameObject::Create("Name", slot->transform())->AddComponent<Text>();

        GameObject* bar = GameObject::Create("InventoryBar");
        bar->AddComponent<RectTransform>();
        ui = bar->AddComponent<InventoryUI>();
        ui->inventory = inventory;
        ui->slotPrefab = slotUI;
        ui->slotPanel = GameObject::Create("Slots", bar->transform())->transform();
        ui->slotPanel->gameObject()->AddComponent<RectTransform>();
    }

    // What the bar shows: "name:count" per slot.
    std::vector<std::string> Bar() const {
        std::vector<std::string> out;
        // An item that shows no count leaves a bare colon, as in "Spray:", while three coins give
        // "Coin:3".
        for (const Ref<SlotItemUI>& slot : ui->slots()) out.push_back(slot->nameText->text + ":" + slot->countText->text);
        return out;
    }
    // The hand holds a copy with its own address, so it is told apart by name. An empty string
    // means an empty hand.
    std::string Equipped() const {
        HandItem* copy = player->equippedHandItem();
        return copy ? copy->itemName : "";
    }

    InventoryUI* ui = nullptr;
};

using Slots = std::vector<std::string>;

TEST_F(InventoryTest, CountableTemplateAddedThriceShowsOneSlotAndCountsDownToNothing) {
    HandItem* spray = MakeItem("Spray", ItemType::Spray);
    HandItem* coin = MakeItem("Coin", ItemType::Coin, true);
    inventory->AddItem(spray);
    for (int i = 0; i < 3; ++i) inventory->AddItem(coin);
    EXPECT_EQ(Bar(), (Slots{"Spray:", "Coin:3"}));
    EXPECT_EQ(coin->count, 3);
    player->EquipItem(1);

    // Removing by type and by pointer both take one off a countable item.
    inventory->RemoveItem(ItemType::Coin);
    EXPECT_EQ(Bar(), (Slots{"Spray:", "Coin:2"}));
    inventory->RemoveItem(coin);
    EXPECT_EQ(Bar(), (Slots{"Spray:", "Coin:1"}));
    EXPECT_EQ(Equipped(), "Coin");  // counting down keeps the coin in the hand

    inventory->RemoveItem(player->equippedHandItem());  // a copy matches its template by type
    // The count falls from 1 to 0, so the slot goes, and the hand passes to the item that is left.
    EXPECT_EQ(Bar(), (Slots{"Spray:"}));
    EXPECT_EQ(Equipped(), "Spray");
    inventory->RemoveItem(ItemType::Spray);
    EXPECT_EQ(Bar(), Slots{});
    EXPECT_EQ(player->equippedHandItem(), nullptr);
}

TEST_F(InventoryTest, NonCountableTemplateCountsButShowsNoCountAndGoesInOneRemoval) {
    HandItem* key = MakeItem("Key", ItemType::Key);
    inventory->AddItem(key);
    inventory->AddItem(key);
    EXPECT_EQ(key->count, 2);
    EXPECT_EQ(Bar(), (Slots{"Key:"}));
    // The count is 2, yet one removal takes the whole entry, unlike a countable item, which would
    // drop to 1.
    inventory->RemoveItem(ItemType::Key);
    EXPECT_FALSE(inventory->HasItem(ItemType::Key));
    EXPECT_EQ(Bar(), Slots{});
}

TEST_F(InventoryTest, FullInventoryRefusesNewAndHeldTemplates) {
    std::vector<HandItem*> held;
    for (int i = 0; i < Inventory::MaxSlots; ++i) {
        // Types 11 to 20 are all different, so no template matches another and each takes its own
        // slot.
        held.push_back(MakeItem("Item" + std::to_string(i), static_cast<ItemType>(11 + i), true));
        inventory->AddItem(held.back());
    }
    const Slots full = Bar();
    ASSERT_EQ(full.size(), 10u);

    inventory->AddItem(MakeItem("Spray", ItemType::Spray));
    EXPECT_TRUE(test::Logged("Inventory is full!"));
    EXPECT_EQ(Bar(), full);
    EXPECT_EQ(inventory->ItemsCount(), 10);

    // Without this, the next check would pass on the message logged for the spray.
    engine::Debug::ClearLines();
    inventory->AddItem(held[3]);
    EXPECT_TRUE(test::Logged("Inventory is full!"));
    // Being held already does not help: the count stays 1 instead of rising to 2.
    EXPECT_EQ(held[3]->count, 1);
    EXPECT_EQ(Bar(), full);
}

TEST_F(InventoryTest, RemovingWhatIsNotHeldAndReadingOutOfRangeDoNothing) {
    inventory->AddItem(MakeItem("Spray", ItemType::Spray));
    player->EquipItem(0);
    HandItem* copy = player->equippedHandItem();
    inventory->RemoveItem(ItemType::Guitar);
    inventory->RemoveItem(static_cast<HandItem*>(nullptr));
    EXPECT_EQ(inventory->ItemsCount(), 1);
    // The same pointer shows that the hand was left alone and not refilled with an equal copy.
    EXPECT_EQ(player->equippedHandItem(), copy);
    // With one item only index 0 is valid, so -1 and 1 are the nearest misses on either side.
    EXPECT_EQ(inventory->GetItem(-1), nullptr);
    EXPECT_EQ(inventory->GetItem(1), nullptr);
    EXPECT_TRUE(inventory->HasItem(ItemType::Spray));
    EXPECT_FALSE(inventory->HasItem(ItemType::Guitar));
}

TEST_F(InventoryTest, ClearingKeepsTheCopyInTheHand) {
    inventory->AddItem(MakeItem("Spray", ItemType::Spray));
    inventory->AddItem(MakeItem("Guitar", ItemType::Guitar));
    player->EquipItem(1);
    inventory->Clear();
    EXPECT_EQ(inventory->ItemsCount(), 0);
    EXPECT_EQ(Bar(), Slots{});
    // Removing the last of an item changes the hand, but Clear() does not, so the hand can hold
    // something the inventory no longer lists.
    EXPECT_EQ(Equipped(), "Guitar");
}

TEST_F(InventoryTest, CountsLiveOnTheTemplatesForTheRun) {
    HandItem* coin = MakeItem("Coin", ItemType::Coin, true);
    inventory->AddItem(coin);
    inventory->AddItem(coin);
    player->EquipItem(0);
    HandItem* copy = player->equippedHandItem();
    EXPECT_EQ(copy->count, 2);  // a snapshot that nothing reads
    inventory->AddItem(coin);
    EXPECT_EQ(copy->count, 2);
    EXPECT_EQ(coin->count, 3);

    // A new level: the template keeps its count until it is added again, which restarts it.
    SceneManager::RegisterScene(1, "Next", [] {
        GameObject::Create("Player")->AddComponent<Inventory>();
    });
    // The fixture's inventory and player belong to the old scene and must not be used after this
    // load. The coin template outlives it.
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    EXPECT_EQ(coin->count, 3);
    Inventory* next = Object::FindObjectOfType<Inventory>();
    next->AddItem(coin);
    // The new inventory does not hold the coin yet, so adding it sets 1 and does not go on from 3
    // to 4.
    EXPECT_EQ(coin->count, 1);
}

TEST_F(InventoryTest, SlotButtonsEquipBySlotPositionAtTheMomentOfThePress) {
    inventory->AddItem(MakeItem("Spray", ItemType::Spray));
    inventory->AddItem(MakeItem("Guitar", ItemType::Guitar));
    inventory->AddItem(MakeItem("Radar", ItemType::Radar));
    ASSERT_EQ(ui->slots().size(), 3u);
    SlotItemUI* second = ui->slots()[1].get();
    // This widget is about to be destroyed. A Ref then tests false, where a raw pointer would
    // dangle.
    Ref<SlotItemUI> third = ui->slots()[2];
    EXPECT_EQ(second->transform()->parent(), ui->slotPanel.get());

    second->GetComponent<Button>()->Press();
    EXPECT_EQ(Equipped(), "Guitar");

    // The first slot goes: the widgets stay, refilled, and the last one is removed.
    inventory->RemoveItem(ItemType::Spray);
    // The removed widget needs this frame to be gone for good.
    Step();
    EXPECT_EQ(Bar(), (Slots{"Guitar:", "Radar:"}));
    EXPECT_FALSE(third);
    // The same widget equipped Guitar before. Position 1 now holds Radar, so the button must look
    // the item up when pressed.
    second->GetComponent<Button>()->Press();
    EXPECT_EQ(Equipped(), "Radar");
}

}  // namespace
