/*
 * Instantiates the real HUD template beside the interaction fixture's player and inventory, and
 * checks that the references stored in it lead to working parts. The first test follows the aim: a
 * box with an InterObject in front of the view must light the border around the crosshair. The
 * second follows items from the inventory into the bar's slots and, through a press on a slot,
 * back to the player's hand. Changes to the template's hierarchy or its wiring show up here.
 */
#include "InteractionTestSupport.h"
#include "interaction/InterObject.h"
#include "interaction/InventoryUI.h"
#include "interaction/SlotItemUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

// The crosshair and inventory bar as the player's template brings them in.
class HUDTemplateTest : public test::InteractionTest {
protected:
    void SetUp() override {
        test::InteractionTest::SetUp();
        Object::DestroyImmediate(checker->gameObject());  // the template brings its own
        GameObject* tmpl = Resources::LoadTemplate("HUD");
        ASSERT_NE(tmpl, nullptr);
        hud = Object::Instantiate(tmpl);
        hudChecker = hud->GetComponent<AimActionChecker>();
        bar = hud->GetComponentInChildren<InventoryUI>();
        Step();
    }
    GameObject* hud = nullptr;
    AimActionChecker* hudChecker = nullptr;
    InventoryUI* bar = nullptr;
};

TEST_F(HUDTemplateTest, CrosshairAndBorderAreWiredToTheChecker) {
    ASSERT_NE(hudChecker, nullptr);
    ASSERT_TRUE(hudChecker->aimUI);
    ASSERT_TRUE(hudChecker->aimBorderUI);
    EXPECT_EQ(hudChecker->aimUI->gameObject()->transform()->parent(), hud->transform());
    EXPECT_FALSE(hudChecker->aimUI->raycastTarget);
    EXPECT_FALSE(hudChecker->aimBorderUI->gameObject()->activeSelf());
    EXPECT_NE(hud->GetComponent<Canvas>(), nullptr);

    MakeBox("Door", {0, 0, 2})->AddComponent<InterObject>();
    // The checker needs a frame to aim at the new box before the border can react.
    Step();
    EXPECT_TRUE(hudChecker->aimBorderUI->gameObject()->activeSelf());
    EXPECT_EQ(hudChecker->aimUI->color, Color(1, 1, 1, 1));
}

TEST_F(HUDTemplateTest, InventoryBarFillsItsLaidOutSlotsFromThePlayersInventory) {
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->slotPrefab);
    ASSERT_TRUE(bar->slotPanel);
    EXPECT_NE(bar->slotPanel->GetComponent<HorizontalLayoutGroup>(), nullptr);

    HandItem* coin = MakeItem("Coin", ItemType::Coin, true);
    inventory->AddItem(MakeItem("Spray", ItemType::Spray));
    inventory->AddItem(coin);
    // The same countable coin again raises a count instead of taking a slot: three adds give two
    // slots, and the coin's reads 2.
    inventory->AddItem(coin);
    ASSERT_EQ(bar->slots().size(), 2u);
    SlotItemUI* second = bar->slots()[1].get();
    EXPECT_EQ(second->transform()->parent(), bar->slotPanel.get());
    EXPECT_EQ(second->nameText->text, "Coin");
    EXPECT_EQ(second->countText->text, "2");
    EXPECT_NE(second->GetComponent<Button>(), nullptr);

    Step();  // the layout pass puts them side by side
    EXPECT_LT(bar->slots()[0]->GetComponent<RectTransform>()->anchoredPosition().x,
              second->GetComponent<RectTransform>()->anchoredPosition().x);
    // Pressing the second slot must equip the item at that place, which ties the order of the
    // slots to the order of the inventory.
    second->GetComponent<Button>()->Press();
    EXPECT_EQ(player->equippedHandItem()->itemName, "Coin");
}

}  // namespace
