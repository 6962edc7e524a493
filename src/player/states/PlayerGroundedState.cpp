/*
 * Runs the part of a frame that the ground states share: the body turns first, then the
 * controller's grounded flag is compared with the player's move condition. The sit handler is held
 * from Enter to Exit, while the jump handler is added and removed through separate helpers.
 */
#include "player/states/PlayerGroundedState.h"

#include "input/IPlayerInput.h"
#include "player/Player.h"
#include "player/camera/VeskPlayerRotation.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskJump.h"
#include "player/states/VeskSit.h"

namespace Vesk {

void PlayerGroundedState::Enter() {
    player->Input()->SubscribeOnSitAction(engine::Bind(this, &PlayerGroundedState::OnSitEvent));
}

void PlayerGroundedState::Exit() {
    player->Input()->UnsubscribeOnSitAction(engine::Bind(this, &PlayerGroundedState::OnSitEvent));
}

void PlayerGroundedState::Update() {
    playerRotation->UpdatePlayerRotation();
    // Fall rule.
    if (IsGrounded()) {
        // A landing is announced only out of Fall; a grounded body in another condition, such as
        // Walk, is left as it is.
        if (player->CurrentMoveCondition() == MoveConditions::Fall) player->ChangeMoveCondition(MoveConditions::Fell);
    } else if (player->CurrentMoveCondition() != MoveConditions::Fall) {
        player->ChangeMoveCondition(MoveConditions::Fall);
    }
}

// When jumping is not available the slot is null, which ChangeState turns down, so the event does
// nothing.
void PlayerGroundedState::OnJumpEvent() { stateMachine->ChangeState(stateMachine->JumpState()); }

void PlayerGroundedState::OnSitEvent() { stateMachine->ChangeState(stateMachine->SitState()); }

void PlayerGroundedState::SubscribeJump() {
    player->Input()->SubscribeOnJumpAction(engine::Bind(this, &PlayerGroundedState::OnJumpEvent));
}

void PlayerGroundedState::UnsubscribeJump() {
    player->Input()->UnsubscribeOnJumpAction(engine::Bind(this, &PlayerGroundedState::OnJumpEvent));
}

bool PlayerGroundedState::IsGrounded() const {
    engine::CharacterController* c = player->CharacterController();
    return c && c->isGrounded();
}

}  // namespace Vesk
