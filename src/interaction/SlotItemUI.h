#pragma once

#include "interaction/HandItem.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// One slot of the inventory bar: the item's icon, count and name. Its object carries the
// button that equips the slot.
class SlotItemUI : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;      // the item's picture
    engine::Ref<engine::Text> countText;  // the count of a countable item
    engine::Ref<engine::Text> nameText;   // the item's name

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("icon", icon)("countText", countText)("nameText", nameText);
    }

    // Shows a template's icon, count (countable items only) and name.
    void UpdateUI(HandItem* item);
};
