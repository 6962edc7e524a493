/*
 * Switches the optional hint mark, which starts hidden, accepts only guitars as items, and gives
 * derived wagons a helper for short-lived effect copies.
 */
#include "trains/Wagon.h"

#include "interaction/HandItem.h"
#include "platform/core/TypeRegistry.h"

ENGINE_REGISTER(Wagon);

void Wagon::Start() {
    HideMark();
    InterObject::Start();
}

void Wagon::ShowMark() {
    if (mark) mark->SetActive(true);
}

void Wagon::HideMark() {
    if (mark) mark->SetActive(false);
}

bool Wagon::ReceiveItem(HandItem& item) { return item.itemType == ItemType::Guitar; }

// The copy keeps the template's rotation; a null template makes nothing.
void Wagon::SpawnEffect(engine::GameObject* effect, engine::Vector3 at) {
    if (!effect) return;
    // The bursts last well under three seconds.
    if (engine::GameObject* copy = Instantiate(effect, at, effect->transform()->rotation())) Destroy(copy, 3.0f);
}
