#pragma once

#include "input/PlayerInputHandler.h"

namespace Vesk::Input::PlayerInput {

// Touch handler, fed by the on-screen controls. Touch look is already a per-frame distance in
// pixels, so its time factor is a constant.
class MobilePlayerInputHandler : public PlayerInputHandler {
public:
    bool IsAvailableRunState = false;  // whether the player has a run state (set on the first frame)

    // The constant 0.01 that turns pixels into look input.
    float DeltaTimeMultiplier() override { return 0.01f; }
};

}  // namespace Vesk::Input::PlayerInput
