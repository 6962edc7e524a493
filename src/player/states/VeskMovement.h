#pragma once

#include "player/states/PlayerGroundedState.h"

namespace Vesk {

// Walking: moves along the stick at the walking speed; asks for running and leaning.
class VeskMovement : public PlayerGroundedState {
public:
    using PlayerGroundedState::PlayerGroundedState;

    void Enter() override;
    void Exit() override;
    void Update() override;
};

}  // namespace Vesk
