#pragma once

#include <vector>

#include "interaction/Inventory.h"
#include "interaction/SlotItemUI.h"
#include "platform/core/Behaviour.h"

// The inventory bar: one slot widget per held template, in slot order. A pressed slot equips
// the slot at the widget's place in the bar at that moment.
class InventoryUI : public engine::Behaviour {
public:
    engine::Ref<Inventory> inventory;          // whose items it shows; none: the scene's
    engine::Ref<SlotItemUI> slotPrefab;        // slot widget template
    engine::Ref<engine::Transform> slotPanel;  // layout parent of the slot widgets

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("inventory", inventory)("slotPrefab", slotPrefab)("slotPanel", slotPanel);
    }

    // Makes the slot widgets match the inventory: fills, adds and removes them.
    void UpdateUI();

    // The slot widgets, in slot order.
    const std::vector<engine::Ref<SlotItemUI>>& slots() const { return _slots; }

private:
    SlotItemUI* CreateSlot();
    // Equips the slot at the widget's present place in the bar.
    void OnSlotPressed(SlotItemUI* slot);

    std::vector<engine::Ref<SlotItemUI>> _slots;
};
