#pragma once

#include "platform/core/Ref.h"
#include "player/states/PlayerGroundedState.h"
#include "player/stats/PlayerStamina.h"

namespace Vesk {

// Running: straight ahead along the body's heading at the running speed, while sprint is held
// and stamina allows.
class VeskRun : public PlayerGroundedState {
public:
    VeskRun(Player* player, PlayerStateMachine* stateMachine, const PlayerData* playerData,
            VeskPlayerRotation* playerRotation);

    // True without stamina on the player, with it disabled, or while it allows running.
    bool IsChanged() override;
    // Listens to the sit and jump events.
    void Enter() override;
    // Stops listening to them.
    void Exit() override;
    // Runs ahead; back to walking when sprint ends or stamina says no; announces Run.
    void Update() override;

private:
    engine::Ref<PlayerStats::PlayerStamina> _playerStamina;
};

}  // namespace Vesk
