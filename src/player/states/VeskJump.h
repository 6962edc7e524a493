#pragma once

#include "platform/core/Ref.h"
#include "player/states/PlayerGroundedState.h"
#include "player/stats/PlayerStamina.h"

namespace Vesk {

// Jumping: gives the body its upward speed at take-off when there is ground below, and
// returns to walking once it has been airborne and landed.
class VeskJump : public PlayerGroundedState {
public:
    VeskJump(Player* player, PlayerStateMachine* stateMachine, const PlayerData* playerData,
             VeskPlayerRotation* playerRotation);

    // True without stamina on the player, with it disabled, or while it allows jumping.
    bool IsChanged() override;
    // Listens to the sit event and takes off when there is ground below.
    void Enter() override;
    // Drops the jump speed under a ceiling; back to walking after the landing.
    void Update() override;

    float oldPlayerPositionY = 0.0f;  // the body's height in the previous frame
    bool playerFall = false;          // airborne since the jump began

private:
    engine::Ref<PlayerStats::PlayerStamina> _playerStamina;
};

}  // namespace Vesk
