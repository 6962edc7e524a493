/*
 * Copies an item's fields into whichever widgets are assigned; a null item leaves the slot as it
 * was.
 */
#include "interaction/SlotItemUI.h"

#include <string>

ENGINE_REGISTER(SlotItemUI);

void SlotItemUI::UpdateUI(HandItem* item) {
    if (!item) return;
    if (icon) icon->sprite = item->icon;
    if (countText) countText->text = item->countable ? std::to_string(item->count) : std::string();
    if (nameText) nameText->text = item->itemName;
}
