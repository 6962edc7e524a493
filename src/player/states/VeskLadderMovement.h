#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "player/states/PlayerState.h"

namespace Vesk {

class LadderArea;

// Climbing a ladder: gravity off, the body slides onto the ladder line and turns to face it,
// the stick climbs up and down, and the climb ends at the top or at the bottom.
class VeskLadderMovement : public PlayerState {
public:
    using PlayerState::PlayerState;

    // Starts a climb on the ladder.
    void ClimbUp(LadderArea* ladderArea);
    // Climbs, then turns the body toward the ladder and the look offset.
    void Update() override;

    engine::Ref<LadderArea> ladderArea;                // the ladder being climbed
    engine::Quaternion playerStartClimbUpRotation;     // body rotation when the climb began
    engine::Vector3 playerStartClimbUpPosition;        // body position when the climb began
    float clingPlayerRotation = 0.0f;                  // heading that faces the ladder, degrees
    float timeToPlayerSetRotation = 0.0f;              // turn-to-ladder progress
    float timeToPlayerSetPosition = 0.0f;              // slide-to-ladder progress
    float localLookDirection = 0.0f;                   // horizontal look offset from the ladder heading

private:
    void Climb();
    void RotatePlayer();
    // Leaves the ladder with a last horizontal motion (body-local) and returns to walking.
    void EndClimb(engine::Vector3 direction, float speed);
};

}  // namespace Vesk
