#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "player/MoveConditions.h"

namespace Vesk {

class Player;

// Drives the camera holder's animator from the movement conditions: head motion blended by
// walking and running, a jump trigger, and a landing animation after a long fall.
class VeskCameraAnimation : public engine::Behaviour {
public:
    static constexpr const char* MoveParameterName = "Move";
    static constexpr const char* JumpNameAnimation = "Jump";
    static constexpr const char* FellNameAnimation = "Fell";

    engine::Ref<Player> player;          // whose movement conditions drive the animation
    float changeAnimationSpeed = 3.0f;   // rate at which the shown blend follows the wanted one, per s
    float timeToFallAnimation = 0.6f;    // shortest fall, in seconds, that plays the landing animation

    void Fields(engine::FieldVisitor& v) override;

    // Finds the animator on this object.
    void Awake() override;
    // Listens to the player's movement conditions.
    void OnEnable() override;
    // Eases the shown blend and keeps the fall timer running.
    void Update() override;
    // Stops listening.
    void OnDisable() override;

    // Reacts to a new movement condition.
    void OnMoveAnimation(MoveConditions condition);

    float blendAnimation = 0.0f;         // wanted blend: 0 idle, 0.5 walk, 1 run
    float currentBlendAnimation = 0.0f;  // shown blend
    float fallTime = 0.0f;               // seconds of the current fall

private:
    engine::Ref<engine::Animator> cameraAnimator;
    engine::Ref<Player> _subscribed;  // the player whose event we are on
};

}  // namespace Vesk
