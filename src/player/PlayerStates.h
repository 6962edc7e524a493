#pragma once

#include <cstdint>

#include "platform/core/Enum.h"

namespace Vesk {

// Locomotion features a player has; the walking state exists whatever Move says.
ENGINE_ENUM(PlayerStates, int32_t,
            Move = 1,     // walking
            Jump = 2,     // VeskJump
            Sit = 4,      // VeskSit (crouch)
            Run = 8,      // VeskRun
            Ladder = 16,  // VeskLadderMovement
            Lean = 32)    // VeskLean
ENGINE_ENUM_FLAGS(PlayerStates)

}  // namespace Vesk
