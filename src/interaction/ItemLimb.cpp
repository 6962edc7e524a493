#include "interaction/ItemLimb.h"

#include "interaction/Inventory.h"
#include "interaction/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

ENGINE_REGISTER(ItemLimb);

void ItemLimb::UseItem(const engine::RaycastHit& hit) {
    engine::Collider* collider = hit.collider();
    if (!collider || !OfferTo(collider->gameObject())) return;
    // The inventory on the player's body; removing the limb also takes this copy out of the hand.
    PlayerController* player = FindObjectOfType<PlayerController>();
    Inventory* inventory = player && player->inventory ? player->inventory.get() : FindObjectOfType<Inventory>();
    if (inventory) inventory->RemoveItem(this);
}
