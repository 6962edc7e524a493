#include "player/states/VeskJump.h"

#include "platform/physics/Physics.h"
#include "player/Player.h"
#include "player/movement/IMovement.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskMovement.h"
#include "player/utils/CharacterControllerExtensions.h"

namespace Vesk {

VeskJump::VeskJump(Player* player, PlayerStateMachine* stateMachine, const PlayerData* playerData,
                   VeskPlayerRotation* playerRotation)
    : PlayerGroundedState(player, stateMachine, playerData, playerRotation),
      _playerStamina(player->GetComponent<PlayerStats::PlayerStamina>()) {}

bool VeskJump::IsChanged() {
    PlayerStats::PlayerStamina* stamina = _playerStamina.get();
    return !stamina || !stamina->enabled() || stamina->JumpAbility();
}

void VeskJump::Enter() {
    PlayerGroundedState::Enter();
    // Minus the height: the first comparison fails unless the body stands at height 0.
    oldPlayerPositionY = -player->transform()->position().y;
    playerFall = false;
    engine::CharacterController* controller = player->CharacterController();
    engine::Vector3 under = Utils::CharacterControllerExtensions::GetUnderPosition(*controller);
    if (engine::Physics::Raycast(under, engine::Vector3::down(), playerData->UnderRayDistance())) {
        player->Movement()->MoveVertical(engine::Vector3::up(), playerData->JumpForce());
        PlaySound(playerData->JumpSFX());
        // Announced at take-off, so the jump costs stamina and plays the camera's jump.
        player->ChangeMoveCondition(MoveConditions::Jump);
    }
}

void VeskJump::Update() {
    PlayerGroundedState::Update();
    float height = player->transform()->position().y;
    // The body did not move vertically since last frame (a ceiling): drop the jump speed.
    if (height == oldPlayerPositionY) player->Movement()->MoveVertical(engine::Vector3(), 1.0f);
    if (IsGrounded() && playerFall) stateMachine->ChangeState(stateMachine->MovementState());
    if (!IsGrounded()) playerFall = true;
    oldPlayerPositionY = height;
}

}  // namespace Vesk
