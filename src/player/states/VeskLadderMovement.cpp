/*
 * Moves and turns the body along a ladder, frame by frame, until one of the area's position tests
 * ends the climb. ClimbUp has to come first: it records the starting pose, resets both progress
 * values and locks gravity. Update then blends from that pose to the ladder line and heading, and
 * EndClimb undoes the lock and hands over to walking.
 */
#include "player/states/VeskLadderMovement.h"

#include <cmath>

#include "input/IPlayerInput.h"
#include "input/SensitiveData.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "player/LadderArea.h"
#include "player/Player.h"
#include "player/camera/VeskPlayerRotation.h"
#include "player/movement/IMovement.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskMovement.h"
#include "player/utils/CharacterControllerExtensions.h"
#include "player/utils/RotateHelper.h"

namespace Vesk {

using engine::Mathf;
using engine::Vector3;

void VeskLadderMovement::ClimbUp(LadderArea* area) {
    ladderArea = area;
    localLookDirection = 0.0f;
    timeToPlayerSetRotation = 0.0f;
    timeToPlayerSetPosition = 0.0f;
    playerStartClimbUpPosition = player->transform()->position();
    playerStartClimbUpRotation = player->transform()->rotation();
    Movement::IMovement* movement = player->Movement();
    // Locked before the next call, because a horizontal intent is ignored in the air while gravity
    // is on. The zero intent then stops any motion the body brought along.
    movement->SetIsLockGravity(true);
    movement->MoveHorizontal(Vector3(), 1.0f);
    // The climber faces along the ladder's negative local x axis.
    Vector3 r = area->LadderTransform()->right();
    // Heading in degrees about the vertical axis, with 0 along positive z. A right vector of (1,
    // 0, 0) gives atan2(-1, 0), which is -90.
    clingPlayerRotation = std::atan2(-r.x, -r.z) * (180.0f / 3.1415927f);
}

void VeskLadderMovement::Update() {
    Climb();
    RotatePlayer();
}

void VeskLadderMovement::Climb() {
    if (!ladderArea) return;
    LadderArea* area = ladderArea.get();
    float v = player->Input()->MoveDirection().y;
    // MoveVertical normalises the direction, so the stick gives only the sign: 0.3 climbs at the
    // full ClimbSpeed, and 0 holds the body still.
    player->Movement()->MoveVertical({0.0f, v, 0.0f}, playerData->ClimbSpeed());
    player->ChangeMoveCondition(MoveConditions::Climb);

    if (engine::AudioSource* audio = player->AudioSource()) {
        if (v == 0.0f) {
            // The clip is started again only once the source is silent, so it repeats without
            // overlapping while the stick is held, and it is cut off as soon as the climber stops.
            audio->Stop();
        } else if (!audio->isPlaying() && playerData->ClimbSFX()) {
            audio->PlayOneShot(playerData->ClimbSFX());
        }
    }

    // Slide onto the ladder line; repeated every frame, so the body stays on it.
    timeToPlayerSetPosition += engine::Time::deltaTime() * playerData->NormalizationSpeed();
    // Progress stops counting at 1. From x = 2 to a ladder at x = 4, a progress of 0.5 puts the
    // body at x = 3; the height is passed through unchanged, since only the vertical speed may
    // alter it.
    float f = Mathf::Clamp01(timeToPlayerSetPosition);
    Vector3 position = player->transform()->position();
    Vector3 bottom = area->BottomLadderPosition();
    Utils::CharacterControllerExtensions::Transfer(
        *player->CharacterController(),
        {Mathf::Lerp(playerStartClimbUpPosition.x, bottom.x, f), position.y,
         Mathf::Lerp(playerStartClimbUpPosition.z, bottom.z, f)});

    position = player->transform()->position();
    if (area->IsEndLadderPosition(position)) EndClimb(Vector3::forward(), 3.5f);
    // The lower ends are tested only while the stick points down, so a climb that begins at the
    // foot is not ended by these tests.
    if (v < 0.0f) {
        position = player->transform()->position();
        if (area->IsBottomPosition(position)) EndClimb(Vector3(), 0.0f);
        if (area->IsStartLadderPosition(position)) EndClimb(Vector3(), 0.0f);
    }
}

void VeskLadderMovement::RotatePlayer() {
    // Limits of the look offset around the ladder heading, not of the absolute heading. With a
    // range of -60 to 60, an offset of 50 and a step of 20 stop at 60.
    engine::Vector2 range = playerData->RangeCameraRotation();
    // As the camera's pitch: an overflowed step reaches the limit, one that is not a number turns nothing.
    const float step = player->Input()->CalculatedHorizontalLookDirection();
    if (!std::isnan(step)) localLookDirection = Mathf::Clamp(localLookDirection + step, range.x, range.y);
    engine::Transform* body = player->transform();
    engine::Quaternion target = Utils::RotateHelper::SmoothRotateHorizontal(
        body->rotation(), player->SensitiveData()->RotateSpeedSmoothHorizontal(), localLookDirection, clingPlayerRotation);
    timeToPlayerSetRotation += engine::Time::deltaTime() * playerData->NormalizationRotateSpeed();
    float g = Mathf::Clamp01(timeToPlayerSetRotation);
    // Blends from the rotation stored in ClimbUp, so the body does not snap to the ladder; once g
    // reaches 1 the target applies in full. The unclamped form is enough because g is already
    // clamped.
    body->SetRotation(engine::Quaternion::LerpUnclamped(playerStartClimbUpRotation, target, g));
}

void VeskLadderMovement::EndClimb(Vector3 direction, float speed) {
    Movement::IMovement* movement = player->Movement();
    movement->MoveVertical(Vector3(), 1.0f);
    // Still gravity-locked, so the step-off is accepted in the air.
    movement->MoveHorizontal(direction, speed);
    movement->SetIsLockGravity(false);
    // The look offset is carried into the walking heading, so the view does not jump back to the
    // ladder: -90 with an offset of 30 becomes -60.
    playerRotation->SetRotation(clingPlayerRotation + localLookDirection);
    if (engine::AudioSource* audio = player->AudioSource()) audio->Stop();
    stateMachine->ChangeState(stateMachine->MovementState());
}

}  // namespace Vesk
