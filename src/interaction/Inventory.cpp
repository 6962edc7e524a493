/*
 * Keeps the list of held templates and has the slot bar redrawn once a change is done. Removal
 * looks a template up by type, so the pointer passed in may be the copy in the hand, while the
 * count that changes is the listed template's. When an entry is erased, the hand is set to the new
 * last slot before the redraw.
 */
#include "interaction/Inventory.h"

#include <algorithm>

#include "interaction/InventoryUI.h"
#include "interaction/PlayerController.h"
#include "platform/core/Debug.h"

ENGINE_REGISTER(Inventory);

void Inventory::AddItem(HandItem* handItem) {
    if (!handItem) return;
    if (ItemsCount() >= MaxSlots) {
        engine::Debug::Log("Inventory is full!");
    } else if (std::find(items.begin(), items.end(), engine::Ref<HandItem>(handItem)) != items.end()) {
        // The same template, compared by pointer and not by type, takes no second slot.
        handItem->count += 1;
    } else {
        items.emplace_back(handItem);
        handItem->count = 1;
    }
    UpdateUI();
}

void Inventory::RemoveItem(ItemType itemType) {
    int index = IndexOf(itemType);
    if (index >= 0) RemoveItem(items[static_cast<size_t>(index)].get());
}

void Inventory::RemoveItem(HandItem* handItem) {
    if (!handItem) return;
    int index = IndexOf(handItem->itemType);
    if (index < 0) return;
    HandItem* held = items[static_cast<size_t>(index)].get();
    if (held->countable) {
        // The count before the decrement decides: 3 becomes 2 and keeps its slot, while 1 becomes
        // 0 and goes on to the erase below.
        int before = held->count;
        held->count -= 1;
        if (before != 1) {
            UpdateUI();
            return;
        }
    }
    items.erase(items.begin() + index);
    EquipLastItem();
    UpdateUI();
}

bool Inventory::HasItem(ItemType itemType) const { return IndexOf(itemType) >= 0; }

void Inventory::RemoveAllItems() {
    items.clear();
    UpdateUI();
}

HandItem* Inventory::GetItem(int index) const {
    if (index < 0 || index >= ItemsCount()) return nullptr;
    return items[static_cast<size_t>(index)].get();
}

void Inventory::EquipLastItem() {
    PlayerController* player = FindObjectOfType<PlayerController>();
    // With three templates left this equips slot 2; -1 tells the player to empty the hand.
    if (player) player->EquipItem(items.empty() ? -1 : ItemsCount() - 1);
}

void Inventory::UpdateUI() {
    if (InventoryUI* ui = FindObjectOfType<InventoryUI>()) ui->UpdateUI();
}

int Inventory::IndexOf(ItemType itemType) const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] && items[i]->itemType == itemType) return static_cast<int>(i);
    return -1;
}
