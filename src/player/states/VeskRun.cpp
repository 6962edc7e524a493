/*
 * Keeps the player running forward until sprint is released or stamina refuses, then asks for the
 * walking state. The stamina component gates this through IsChanged, while the Run condition
 * announced here is what makes that component drain.
 */
#include "player/states/VeskRun.h"

#include "input/IPlayerInput.h"
#include "player/Player.h"
#include "player/movement/IMovement.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskMovement.h"

namespace Vesk {

// Stamina is looked up once, here, so a component added to the player later is not noticed by this
// state.
VeskRun::VeskRun(Player* player, PlayerStateMachine* stateMachine, const PlayerData* playerData,
                 VeskPlayerRotation* playerRotation)
    : PlayerGroundedState(player, stateMachine, playerData, playerRotation),
      _playerStamina(player->GetComponent<PlayerStats::PlayerStamina>()) {}

bool VeskRun::IsChanged() {
    PlayerStats::PlayerStamina* stamina = _playerStamina.get();
    // A missing or disabled component never blocks running.
    return !stamina || !stamina->enabled() || stamina->RunAbility();
}

void VeskRun::Enter() {
    PlayerGroundedState::Enter();
    SubscribeJump();
}

void VeskRun::Exit() {
    PlayerGroundedState::Exit();
    UnsubscribeJump();
}

void VeskRun::Update() {
    PlayerGroundedState::Update();
    // Running ignores the stick's direction.
    player->Movement()->MoveHorizontal({0.0f, 0.0f, 1.0f}, playerData->RunSpeed());
    if (!player->Input()->IsSprint() || !IsChanged()) stateMachine->ChangeState(stateMachine->MovementState());
    // Also in the frame that switched back; walking corrects it on its next update.
    if (IsGrounded()) player->ChangeMoveCondition(MoveConditions::Run);
}

}  // namespace Vesk
