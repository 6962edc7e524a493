/*
 * Moves the entering player to the teleport point and then sets the heading. Without a Player
 * component or a teleport point, nothing happens.
 */
#include "player/example/PlayerTeleport.h"

#include "platform/physics/CharacterController.h"
#include "player/Player.h"
#include "player/utils/CharacterControllerExtensions.h"

namespace Vesk::Example {

ENGINE_REGISTER(Vesk::Example::PlayerTeleport);

void PlayerTeleport::TriggerAction(engine::Collider& other) {
    auto* player = other.gameObject()->GetComponent<Player>();
    if (!player || !teleportPoint) return;
    engine::Vector3 target = teleportPoint->position();
    // The controller the player holds comes first, then one found on the same object; the
    // transform is set directly only when there is neither.
    if (engine::CharacterController* controller = player->CharacterController()) {
        Utils::CharacterControllerExtensions::Transfer(*controller, target);
    } else if (auto* own = other.gameObject()->GetComponent<engine::CharacterController>()) {
        Utils::CharacterControllerExtensions::Transfer(*own, target);
    } else {
        player->transform()->SetPosition(target);
    }
    player->SetRotation(playerRotationAngle);
}

}  // namespace Vesk::Example
