/*
 * Passes the tap on to GeraldPuzzle, then turns off its own collider and takes the aspirin from
 * the player's inventory, or from one found in the scene if the player has none set.
 */
#include "puzzles/GeraldBody.h"

#include "interaction/Inventory.h"
#include "interaction/PlayerController.h"
#include "platform/physics/BoxCollider.h"
#include "puzzles/GeraldPuzzle.h"

ENGINE_REGISTER(GeraldBody);

void GeraldBody::Interact() {
    if (GeraldPuzzle* puzzle = FindObjectOfType<GeraldPuzzle>()) puzzle->ApplyAliver();
    if (engine::BoxCollider* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    auto* player = FindObjectOfType<PlayerController>();
    Inventory* inventory = player && player->inventory ? player->inventory.get() : FindObjectOfType<Inventory>();
    if (inventory) inventory->RemoveItem(ItemType::Aspirin);
}
