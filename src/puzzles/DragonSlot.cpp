/*
 * Fills the slot either through Interact, which first takes the item and stops the slot being
 * aimed at, or through Add alone, which shows the content and has the dragons recheck.
 */
#include "puzzles/DragonSlot.h"

#include "interaction/Inventory.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "puzzles/Dragon.h"

ENGINE_REGISTER(DragonSlot);

void DragonSlot::Interact() {
    if (isAdded) return;
    if (interWith != ItemType::Common)
        if (Inventory* inventory = FindObjectOfType<Inventory>()) inventory->RemoveItem(interWith);
    // A filled slot is no longer something to aim at.
    if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
    SetOutline(false);
    Add();
}

void DragonSlot::Add() {
    if (isAdded) return;
    // Set before the dragons are asked, since Dragon::IsFilled reads this flag and would miss this
    // slot otherwise.
    isAdded = true;
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(true);
    for (Dragon* dragon : FindObjectsOfType<Dragon>()) dragon->CheckSlots();
}
