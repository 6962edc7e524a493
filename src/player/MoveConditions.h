#pragma once

#include <cstdint>

#include "platform/core/Enum.h"

namespace Vesk {

// The coarse movement condition that camera animation, footsteps and stamina listen to.
ENGINE_ENUM(MoveConditions, int32_t,
            Idle = 0,   // grounded, no move input (also the initial value)
            Walk = 1,   // grounded, walking
            Run = 2,    // grounded, running
            Jump = 3,   // take-off of a jump
            Fell = 4,   // the landing after a fall
            Fall = 5,   // airborne
            Climb = 6,  // on a ladder
            Sit = 7,    // a crouch or stand-up toggle
            Lean = 8)   // started leaning

}  // namespace Vesk
