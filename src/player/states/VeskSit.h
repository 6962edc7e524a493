#pragma once

#include "player/states/PlayerGroundedState.h"

namespace Vesk {

// Crouching: blends the capsule height toward the crouch height and back; the sit event
// toggles the crouch, refused while an obstacle is overhead.
class VeskSit : public PlayerGroundedState {
public:
    // Records the standing capsule height.
    VeskSit(Player* player, PlayerStateMachine* stateMachine, const PlayerData* playerData,
            VeskPlayerRotation* playerRotation);

    // Listens to the sit event as its toggle and toggles once.
    void Enter() override;
    // Stands up at once (the blend is kept) and stops listening.
    void Exit() override;
    // Walks at the crouch speed and blends the capsule height; back to walking once fully up.
    void Update() override;

    // Toggles the crouch when standing up is possible (the sit event while crouching).
    void DeactivateSitState() { Sit(); }
    // Toggles the crouch when standing up is possible.
    void Sit();
    // Whether the player may stand: not crouching, or nothing within reach overhead.
    bool IsStandUp() const;

    bool isSit = false;        // crouch wanted
    float standHeight = 0.0f;  // capsule height when the state was made
    float t = 0.0f;            // crouch blend 0..1, kept between visits
};

}  // namespace Vesk
