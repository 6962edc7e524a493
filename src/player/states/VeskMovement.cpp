/*
 * Drives walking on top of the grounded base state, whose enter, exit and update run first in each
 * override. The stick moves the player in the air too, but the move condition and the requests for
 * running or leaning wait for ground contact.
 */
#include "player/states/VeskMovement.h"

#include "input/IPlayerInput.h"
#include "player/Player.h"
#include "player/movement/IMovement.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskLean.h"
#include "player/states/VeskRun.h"

namespace Vesk {

void VeskMovement::Enter() {
    PlayerGroundedState::Enter();
    SubscribeJump();
}

void VeskMovement::Exit() {
    PlayerGroundedState::Exit();
    UnsubscribeJump();
}

void VeskMovement::Update() {
    PlayerGroundedState::Update();
    Input::PlayerInput::IPlayerInput* input = player->Input();
    engine::Vector2 move = input->MoveDirection();
    player->Movement()->MoveHorizontal({move.x, 0.0f, move.y}, playerData->WalkSpeed());
    if (!IsGrounded()) return;
    // The squared length is compared, so 1e-10 means a stick deflection under 0.00001 counts as
    // Idle.
    player->ChangeMoveCondition(move.sqrMagnitude() < 1e-10f ? MoveConditions::Idle : MoveConditions::Walk);
    if (input->IsSprint()) stateMachine->ChangeState(stateMachine->RunState());
    // Tested after sprint, so leaning wins when both are held.
    if (input->LeanDirection() != 0.0f) stateMachine->ChangeState(stateMachine->LeanState());
}

}  // namespace Vesk
