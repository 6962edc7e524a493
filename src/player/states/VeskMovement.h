#pragma once

#include "player/states/PlayerGroundedState.h"

namespace Vesk {

// Walking: moves along the stick at the walking speed; asks for running and leaning.
class VeskMovement : public PlayerGroundedState {
public:
    using PlayerGroundedState::PlayerGroundedState;

    // Listens to the sit and jump events.
    void Enter() override;
    // Stops listening to them.
    void Exit() override;
    // Walks along the stick; on the ground announces Walk or Idle and asks for running and leaning.
    void Update() override;
};

}  // namespace Vesk
