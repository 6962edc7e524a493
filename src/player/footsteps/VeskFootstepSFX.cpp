/*
 * Adds up how far the feet move between physics steps and tries to play a clip from the base step
 * set when the sum reaches stepInterval. FixedUpdate drives the measuring, while the player's move
 * condition event shifts the reference point and can ask for a step at once. Both paths end in
 * PlayFootstepSFX, which sets the sum back to zero.
 */
#include "player/footsteps/VeskFootstepSFX.h"

#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "player/Player.h"
#include "player/utils/CharacterControllerExtensions.h"

namespace Vesk {

ENGINE_REGISTER(Vesk::VeskFootstepSFX);

void VeskFootstepSFX::Awake() { player = GetComponent<Player>(); }

void VeskFootstepSFX::OnEnable() {
    if (!player) player = GetComponent<Player>();
    // The flag keeps a repeated enable from adding the handler a second time.
    if (player && !_subscribed) {
        player->OnMoveCondition += engine::Bind(this, &VeskFootstepSFX::OnChangeMoveCondition);
        _subscribed = true;
    }
}

void VeskFootstepSFX::FixedUpdate() {
    engine::Vector3 feet = FeetPosition();
    // Falling and sliding count as travel just like walking.
    if (CalculateDistanceTraveled(feet) >= stepInterval) PlayFootstepSFX(feet);
}

void VeskFootstepSFX::OnDisable() {
    if (player && _subscribed) player->OnMoveCondition -= engine::Bind(this, &VeskFootstepSFX::OnChangeMoveCondition);
    _subscribed = false;
}

void VeskFootstepSFX::PlayFootstepSFX(engine::Vector3 currentStepPosition) {
    // The distance stays: the next physics step tries again.
    if (audioSource && audioSource->isPlaying()) return;
    if (engine::Physics::Raycast(currentStepPosition, engine::Vector3::down(), rayDistance) && baseStepData) {
        if (engine::AudioClip* clip = baseStepData->GetStepSFX(); clip && audioSource) audioSource->PlayOneShot(clip);
    }
    // Cleared even when no floor or no clip was found, so after a silent step the next try waits
    // for a further stepInterval. Overshoot is dropped too: 0.62 against an interval of 0.5 starts
    // again from 0, not from 0.12.
    distanceTraveled = 0.0f;
}

float VeskFootstepSFX::CalculateDistanceTraveled(engine::Vector3 currentStepPosition) {
    distanceTraveled += engine::Vector3::Distance(currentStepPosition, lastStepPosition);
    lastStepPosition = currentStepPosition;
    return distanceTraveled;
}

void VeskFootstepSFX::OnChangeMoveCondition(MoveConditions condition) {
    engine::Vector3 feet = FeetPosition();
    lastStepPosition = feet;
    if (condition == MoveConditions::Walk || condition == MoveConditions::Run || condition == MoveConditions::Fell)
        PlayFootstepSFX(feet);
}

engine::Vector3 VeskFootstepSFX::FeetPosition() const {
    const engine::CharacterController* controller = player ? player->CharacterController() : nullptr;
    // Without a controller from the player, one on this object is used, and failing that the
    // object's own position stands in for the feet.
    if (!controller) controller = GetComponent<engine::CharacterController>();
    if (!controller) return transform()->position();
    return Utils::CharacterControllerExtensions::GetUnderPosition(*controller);
}

}  // namespace Vesk
