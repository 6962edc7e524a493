/*
 * Matches a row of slot widgets to the inventory by position: widgets that exist are refilled,
 * absent ones are created and surplus ones destroyed. A widget is not tied to an item, so a press
 * looks up its current index and hands that to the player as the slot to equip. This relies on
 * widgets and templates sharing one order.
 */
#include "interaction/InventoryUI.h"

#include "interaction/PlayerController.h"
#include "platform/ui/Button.h"

ENGINE_REGISTER(InventoryUI);

void InventoryUI::UpdateUI() {
    // The bar comes in its own template, which cannot point at the player's inventory.
    if (!inventory) inventory = FindObjectOfType<Inventory>();
    if (!inventory) return;
    const int count = inventory->ItemsCount();
    for (int i = 0; i < count; ++i) {
        HandItem* item = inventory->GetItem(i);
        if (i < static_cast<int>(_slots.size()) && _slots[static_cast<size_t>(i)]) {
            _slots[static_cast<size_t>(i)]->UpdateUI(item);
            continue;
        }
        SlotItemUI* slot = CreateSlot();
        if (!slot) return;
        slot->UpdateUI(item);
    }
    // Surplus widgets go from the last one down.
    while (static_cast<int>(_slots.size()) > count) {
        // A widget that is already gone leaves an empty reference, which is still dropped from the
        // list.
        if (SlotItemUI* last = _slots.back().get()) Destroy(last->gameObject());
        _slots.pop_back();
    }
}

SlotItemUI* InventoryUI::CreateSlot() {
    if (!slotPrefab) return nullptr;
    engine::Transform* parent = slotPanel ? slotPanel.get() : transform();
    SlotItemUI* slot = Instantiate(slotPrefab.get(), parent);
    if (!slot) return nullptr;
    slot->gameObject()->SetActive(true);
    _slots.emplace_back(slot);
    if (engine::Button* button = slot->GetComponent<engine::Button>()) {
        // The handler keeps references and no index, since the widget's place is looked up only
        // when it is pressed.
        engine::Ref<InventoryUI> self(this);
        engine::Ref<SlotItemUI> pressed(slot);
        button->onClick += [self, pressed] {
            if (self) self->OnSlotPressed(pressed.get());
        };
    }
    return slot;
}

void InventoryUI::OnSlotPressed(SlotItemUI* slot) {
    if (!slot) return;
    PlayerController* player = FindObjectOfType<PlayerController>();
    if (!player) return;
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].get() == slot) {
            player->EquipItem(static_cast<int>(i));
            return;
        }
    }
}
