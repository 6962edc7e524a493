#pragma once

#include <memory>

namespace Vesk::Input::PlayerInput {
class IPlayerInput;
}

namespace Vesk {

class Player;
class PlayerData;
class PlayerState;
class VeskCameraRotation;
class VeskLadderMovement;
class VeskLean;
class VeskJump;
class VeskMovement;
class VeskPlayerRotation;
class VeskRun;
class VeskSit;

// The player's locomotion states: exactly one current, transitions that a state can refuse.
// A slot whose feature is not available stays empty for the life of the machine.
class PlayerStateMachine {
public:
    // Creates the walking state and every available feature's state, then starts walking.
    PlayerStateMachine(Player* player, const PlayerData* playerData, VeskCameraRotation* cameraRotation,
                       VeskPlayerRotation* playerRotation);
    ~PlayerStateMachine();
    PlayerStateMachine(const PlayerStateMachine&) = delete;
    PlayerStateMachine& operator=(const PlayerStateMachine&) = delete;

    // Makes `startingState` current and enters it (nothing is exited).
    void Start(PlayerState* startingState);
    // Exits the current state and enters `newState`; false when it is empty or refuses.
    // A change to the current state exits and enters it again.
    bool ChangeState(PlayerState* newState);
    // Takes every state's handlers off the input's jump and sit events (the player is going).
    void UnsubscribeInput(Input::PlayerInput::IPlayerInput* input);

    PlayerState* CurrentState() const { return _currentState; }
    void SetCurrentState(PlayerState* state) { _currentState = state; }
    VeskMovement* MovementState() const { return _movementState.get(); }
    VeskRun* RunState() const { return _runState.get(); }
    VeskJump* JumpState() const { return _jumpState.get(); }
    VeskSit* SitState() const { return _sitState.get(); }
    VeskLadderMovement* LadderMovementState() const { return _ladderMovementState.get(); }
    VeskLean* LeanState() const { return _leanState.get(); }

private:
    PlayerState* _currentState = nullptr;
    std::unique_ptr<VeskMovement> _movementState;
    std::unique_ptr<VeskRun> _runState;
    std::unique_ptr<VeskJump> _jumpState;
    std::unique_ptr<VeskSit> _sitState;
    std::unique_ptr<VeskLadderMovement> _ladderMovementState;
    std::unique_ptr<VeskLean> _leanState;
};

}  // namespace Vesk
