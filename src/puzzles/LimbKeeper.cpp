#include "puzzles/LimbKeeper.h"

#include "interaction/HandItem.h"
#include "platform/physics/SphereCollider.h"
#include "puzzles/GeraldPuzzle.h"

ENGINE_REGISTER(LimbKeeper);

void LimbKeeper::Interact() {
    if (GeraldPuzzle* puzzle = FindObjectOfType<GeraldPuzzle>()) puzzle->AddLimb(limbIndex);
    // Each socket takes one limb.
    if (engine::SphereCollider* sphere = GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
}

bool LimbKeeper::ReceiveItem(HandItem& item) {
    // The limb kinds follow each other: HandLeft (6) fits socket 0 up to LegRight (9) at 3.
    if (static_cast<int>(item.itemType) != limbIndex + static_cast<int>(ItemType::HandLeft)) return false;
    Interact();
    return true;
}
