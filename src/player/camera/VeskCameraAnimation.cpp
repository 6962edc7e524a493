/*
 * Translates the player's movement conditions into animator input. OnMoveAnimation runs from the
 * player's event and sets the wanted blend, fires the jump trigger or handles the fall timer,
 * while Update eases the shown blend and hands it to the animator. A fallTime of 0 means no fall
 * is being timed; once above 0 it keeps counting until Fell resets it.
 */
#include "player/camera/VeskCameraAnimation.h"

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "player/Player.h"

namespace Vesk {

ENGINE_REGISTER(Vesk::VeskCameraAnimation);

void VeskCameraAnimation::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("player", player)("changeAnimationSpeed", changeAnimationSpeed)("timeToFallAnimation", timeToFallAnimation);
}

void VeskCameraAnimation::Awake() {
    cameraAnimator = GetComponent<engine::Animator>();
    fallTime = 0.0f;
}

void VeskCameraAnimation::OnEnable() {
    if (!player) return;
    player->OnMoveCondition += engine::Bind(this, &VeskCameraAnimation::OnMoveAnimation);
    // Remembers which player was subscribed to, so OnDisable removes the handler from that one
    // even if the public field has changed since.
    _subscribed = player;
}

void VeskCameraAnimation::Update() {
    float dt = engine::Time::deltaTime();
    // The clamp keeps a long frame from overshooting: at speed 3, a frame of 0.1 s covers 0.3 of
    // the gap and one of 0.5 s covers exactly all of it.
    currentBlendAnimation += (blendAnimation - currentBlendAnimation) * engine::Mathf::Clamp01(dt * changeAnimationSpeed);
    if (cameraAnimator) cameraAnimator->SetFloat(MoveParameterName, currentBlendAnimation);
    if (fallTime > 0.0f) fallTime += dt;
}

void VeskCameraAnimation::OnDisable() {
    if (_subscribed) _subscribed->OnMoveCondition -= engine::Bind(this, &VeskCameraAnimation::OnMoveAnimation);
    _subscribed = nullptr;
}

void VeskCameraAnimation::OnMoveAnimation(MoveConditions condition) {
    switch (condition) {
        // The conditions that set no blend (Jump, Fell, Fall, Lean) leave the last wanted value in
        // place, so the motion carries on through them.
        case MoveConditions::Idle:
        case MoveConditions::Climb:
        case MoveConditions::Sit: blendAnimation = 0.0f; break;
        case MoveConditions::Walk: blendAnimation = 0.5f; break;
        case MoveConditions::Run: blendAnimation = 1.0f; break;
        case MoveConditions::Jump:
            if (cameraAnimator) cameraAnimator->SetTrigger(JumpNameAnimation);
            break;
        case MoveConditions::Fell:
            // Only a long fall ends in the landing animation.
            if (fallTime >= timeToFallAnimation && cameraAnimator) cameraAnimator->Play(FellNameAnimation, -1, 0.0f);
            // Has to come after the comparison above, which needs the full length of the fall.
            fallTime = 0.0f;
            break;
        case MoveConditions::Fall:
            // Starts the timer; Update keeps it running.
            fallTime += engine::Time::deltaTime();
            break;
        case MoveConditions::Lean: break;
    }
}

}  // namespace Vesk
