#pragma once

#include <vector>

#include "interaction/HandItem.h"
#include "platform/core/Behaviour.h"

// The item templates the player holds, each once, in the order they were first added; the
// count of a countable item lives on its template.
class Inventory : public engine::Behaviour {
public:
    // Most templates held at once.
    static constexpr int MaxSlots = 10;

    // The held templates, in slot order.
    std::vector<engine::Ref<HandItem>> items;

    static void Methods(engine::MethodTable<Inventory>& m) {
        m("RemoveAllItems", &Inventory::RemoveAllItems)("Clear", &Inventory::Clear);
    }

    // Adds a template (or counts it once more when held); a full inventory refuses it.
    void AddItem(HandItem* handItem);
    // Removes (or counts down) the first held template of this type.
    void RemoveItem(ItemType itemType);
    // Removes (or counts down) the held template of the same type as `handItem`.
    void RemoveItem(HandItem* handItem);
    // Whether a template of this type is held.
    bool HasItem(ItemType itemType) const;
    // Empties the list; a copy in the hand stays.
    void RemoveAllItems();
    // The same as RemoveAllItems.
    void Clear() { RemoveAllItems(); }
    // The template in a slot, or null out of range.
    HandItem* GetItem(int index) const;
    // Number of templates held.
    int ItemsCount() const { return static_cast<int>(items.size()); }

private:
    // Equips the last slot, or empties the hand when nothing is left.
    void EquipLastItem();
    // Redraws the scene's slot bar.
    void UpdateUI();
    int IndexOf(ItemType itemType) const;
};
