#pragma once

#include "player/states/PlayerState.h"

namespace Vesk {

// Base of the ground family (walk, run, jump, crouch, lean): body yaw, the fall rule, and the
// sit and jump transitions.
class PlayerGroundedState : public PlayerState {
public:
    using PlayerState::PlayerState;

    // Subscribes to the sit event.
    void Enter() override;
    // Unsubscribes from the sit event.
    void Exit() override;
    // Turns the body with look input, then announces Fall or Fell.
    void Update() override;

    // The jump event: switch to jumping.
    void OnJumpEvent();
    // The sit event: switch to crouching.
    void OnSitEvent();

protected:
    void SubscribeJump();
    void UnsubscribeJump();
    bool IsGrounded() const;
};

}  // namespace Vesk
