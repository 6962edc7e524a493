#pragma once

#include "platform/math/Vector3.h"
#include "player/states/PlayerGroundedState.h"

namespace Vesk {

// Crouching: blends the capsule height toward the crouch height and back; the sit event
// toggles the crouch, refused while an obstacle is overhead. The capsule keeps its feet where
// they are and the camera sinks with its top, so crouching is no fall.
class VeskSit : public PlayerGroundedState {
public:
    // Records the standing capsule height and centre and the camera holder's standing height.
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

private:
    // Sets the capsule height with its bottom left in place, and lowers the camera by as much
    // as the capsule's top came down.
    void ApplyHeight(float height);

    engine::Vector3 _standCenter;  // capsule centre when the state was made
    float _standEyeHeight = 0.0f;  // camera holder's local height when the state was made
};

}  // namespace Vesk
