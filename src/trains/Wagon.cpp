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
