/*
 * Blends the capsule between standing and crouch height, with the camera following its top. Sit
 * flips the wanted posture, Update moves the blend toward it, and ApplyHeight turns the blend into
 * capsule and camera positions. Leaving for the walking state waits until the blend has returned
 * to standing.
 */
#include "player/states/VeskSit.h"

#include "input/IPlayerInput.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "player/Player.h"
#include "player/camera/VeskCameraRotation.h"
#include "player/movement/IMovement.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskMovement.h"
#include "player/utils/CharacterControllerExtensions.h"

namespace Vesk {

// These measurements are the reference for every later height, so the state must be constructed
// while the capsule stands at full height.
VeskSit::VeskSit(Player* player, PlayerStateMachine* stateMachine, const PlayerData* playerData,
                 VeskPlayerRotation* playerRotation)
    : PlayerGroundedState(player, stateMachine, playerData, playerRotation),
      standHeight(player->CharacterController()->height()),
      _standCenter(player->CharacterController()->center()) {
    if (VeskCameraRotation* camera = player->cameraRotation.get()) _standEyeHeight = camera->transform()->localPosition().y;
}

void VeskSit::Enter() {
    // No grounded-family entry: the sit event toggles the crouch instead of re-entering.
    player->Input()->SubscribeOnSitAction(engine::Bind(this, &VeskSit::DeactivateSitState));
    // Exit leaves isSit false, so this toggle starts a crouch and the overhead check does not
    // apply.
    Sit();
}

void VeskSit::Exit() {
    isSit = false;
    // Only the height is reset; t keeps its value, so the next visit resumes the blend from there.
    ApplyHeight(standHeight);
    player->Input()->UnsubscribeOnSitAction(engine::Bind(this, &VeskSit::DeactivateSitState));
}

void VeskSit::Update() {
    PlayerGroundedState::Update();
    engine::CharacterController* controller = player->CharacterController();
    if (IsGrounded()) {
        engine::Vector2 move = player->Input()->MoveDirection();
        player->Movement()->MoveHorizontal({move.x, 0.0f, move.y}, playerData->SitWalkSpeed());
    }
    // Only at exactly the standing height, i.e. blend back at 0.
    if (!isSit && controller->height() == standHeight) stateMachine->ChangeState(stateMachine->MovementState());
    // At a ChangeSitSpeed of 4, a full crouch or rise takes 0.25 s. Reversing midway continues
    // from the current t, without a jump.
    t += (isSit ? 1.0f : -1.0f) * engine::Time::deltaTime() * playerData->ChangeSitSpeed();
    t = engine::Mathf::Clamp01(t);
    // With heights 2 standing and 1 crouched, t = 0.5 gives 1.5. At t = 0 the result is exactly
    // standHeight, which the equality test above relies on in the next update.
    ApplyHeight(standHeight + (playerData->SitHeight() - standHeight) * t);
}

void VeskSit::ApplyHeight(float height) {
    engine::CharacterController* controller = player->CharacterController();
    const float drop = standHeight - height;
    controller->SetHeight(height);
    // Shrinking around a fixed centre would lift the bottom off the floor and drop the body.
    controller->SetCenter(_standCenter - engine::Vector3(0.0f, drop * 0.5f, 0.0f));
    if (VeskCameraRotation* camera = player->cameraRotation.get()) {
        engine::Transform* holder = camera->transform();
        engine::Vector3 p = holder->localPosition();
        holder->SetLocalPosition({p.x, _standEyeHeight - drop, p.z});
    }
}

void VeskSit::Sit() {
    // Only rising can be refused; isSit then stays true and neither the condition nor the sound is
    // triggered.
    if (!IsStandUp()) return;
    isSit = !isSit;
    player->ChangeMoveCondition(MoveConditions::Sit);
    PlaySound(playerData->SitSFX());
}

bool VeskSit::IsStandUp() const {
    if (!isSit) return true;
    engine::CharacterController* controller = player->CharacterController();
    engine::Vector3 top = Utils::CharacterControllerExtensions::GetTopPosition(*controller);
    // One ray from the top centre along the body's up axis, so an obstacle beside that line does
    // not count.
    return !engine::Physics::Raycast(top, player->transform()->up(), playerData->RayDistance());
}

}  // namespace Vesk
