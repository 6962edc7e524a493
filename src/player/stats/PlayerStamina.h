#pragma once

#include "platform/core/Behaviour.h"

namespace Vesk::PlayerStats {

// Stamina on the player body: gates running and jumping.
// Only what the locomotion states read lives here for now; the drain, recovery, bar and the
// jump cost come with the player stats.
class PlayerStamina : public engine::Behaviour {
public:
    // Running allowed.
    bool RunAbility() const { return _runAbility; }
    void SetRunAbility(bool value) { _runAbility = value; }
    // Jumping allowed.
    bool JumpAbility() const { return _jumpAbility; }
    void SetJumpAbility(bool value) { _jumpAbility = value; }

private:
    bool _runAbility = false;   // false until the stamina's first update
    bool _jumpAbility = false;  // false until the stamina's first update
};

}  // namespace Vesk::PlayerStats
