#include "interaction/HandItemCoin.h"

#include "interaction/Inventory.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

ENGINE_REGISTER(HandItemCoin);

void HandItemCoin::UseItem(const engine::RaycastHit& hit) {
    engine::Collider* collider = hit.collider();
    if (!collider) {
        PlaySound(interactSound.get());
        return;
    }
    // The keeper checks the puzzle itself; the coin only has to leave the hand.
    if (!OfferTo(collider->gameObject())) return;
    PlaySound(interactSoundWithObject.get());
    if (Inventory* inventory = FindObjectOfType<Inventory>()) inventory->RemoveItem(this);
}
