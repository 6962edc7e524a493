/*
 * Builds the locomotion states from the feature flags in the player data and switches between
 * them. The states receive a pointer back to this machine and ask for transitions through
 * ChangeState, which runs Exit on the old state before Enter on the new one. UnsubscribeInput has
 * to run while the states still exist, since it binds to them.
 */
#include "player/states/PlayerStateMachine.h"

#include "input/IPlayerInput.h"
#include "player/PlayerData.h"
#include "player/states/VeskJump.h"
#include "player/states/VeskLadderMovement.h"
#include "player/states/VeskLean.h"
#include "player/states/VeskMovement.h"
#include "player/states/VeskRun.h"
#include "player/states/VeskSit.h"

namespace Vesk {

PlayerStateMachine::PlayerStateMachine(Player* player, const PlayerData* playerData, VeskCameraRotation* cameraRotation,
                                       VeskPlayerRotation* playerRotation) {
    PlayerStates available = playerData->AvailablePlayerStates();
    _movementState = std::make_unique<VeskMovement>(player, this, playerData, playerRotation);
    if (HasFlag(available, PlayerStates::Run))
        _runState = std::make_unique<VeskRun>(player, this, playerData, playerRotation);
    if (HasFlag(available, PlayerStates::Jump))
        _jumpState = std::make_unique<VeskJump>(player, this, playerData, playerRotation);
    if (HasFlag(available, PlayerStates::Sit))
        _sitState = std::make_unique<VeskSit>(player, this, playerData, playerRotation);
    if (HasFlag(available, PlayerStates::Ladder))
        _ladderMovementState = std::make_unique<VeskLadderMovement>(player, this, playerData, playerRotation);
    if (HasFlag(available, PlayerStates::Lean))
        _leanState = std::make_unique<VeskLean>(player, this, playerData, playerRotation, cameraRotation);
    // Comes last so that the walking state's Enter, run here inside the constructor, finds every
    // available slot already filled.
    Start(_movementState.get());
}

// Defined here because the header only forward-declares the state types, and unique_ptr needs the
// complete type to delete one.
PlayerStateMachine::~PlayerStateMachine() = default;

void PlayerStateMachine::Start(PlayerState* startingState) {
    _currentState = startingState;
    _currentState->Enter();
}

bool PlayerStateMachine::ChangeState(PlayerState* newState) {
    if (!newState) return false;
    // Asked before Exit, so a refusal leaves the current state running with its subscriptions
    // untouched.
    if (!newState->IsChanged()) return false;
    _currentState->Exit();
    // Set before Enter, so a ChangeState made from inside Enter exits the new state and not the
    // old one again.
    _currentState = newState;
    newState->Enter();
    return true;
}

}  // namespace Vesk

namespace Vesk {

void PlayerStateMachine::UnsubscribeInput(Input::PlayerInput::IPlayerInput* input) {
    if (!input) return;
    // The ladder state is not a PlayerGroundedState and has neither of these handlers, so it is
    // not listed.
    PlayerGroundedState* grounded[] = {_movementState.get(), _runState.get(), _jumpState.get(), _sitState.get(),
                                       _leanState.get()};
    for (PlayerGroundedState* s : grounded) {
        if (!s) continue;
        input->UnsubscribeOnJumpAction(engine::Bind(s, &PlayerGroundedState::OnJumpEvent));
        input->UnsubscribeOnSitAction(engine::Bind(s, &PlayerGroundedState::OnSitEvent));
    }
    if (_sitState) input->UnsubscribeOnSitAction(engine::Bind(_sitState.get(), &VeskSit::DeactivateSitState));
}

}  // namespace Vesk
