/*
 * Swaps the player's view for this camera and starts dropping it at once, without waiting for a
 * trigger. Start copies the pose, keeps it for ResetCamera, picks the target and sets isGameOver;
 * Update then moves and turns the camera until it arrives or FallTime is used up. Nothing here
 * sets timer back, so a later TriggerGameOver has only the rest of that second.
 */
#include "levels/CameraFallOnGameOver.h"

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"

ENGINE_REGISTER(CameraFallOnGameOver);

namespace {
constexpr float kArrived = 0.1f;
constexpr float kLookFar = 50.0f;
}  // namespace

void CameraFallOnGameOver::Start() {
    if (playerCamera) {
        transform()->SetPositionAndRotation(playerCamera->transform()->position(), playerCamera->transform()->rotation());
        playerCamera->SetEnabled(false);
    }
    initialPosition = transform()->position();
    initialRotation = transform()->rotation();
    // The fall aims at the floor under the camera, so the view drops toward it, or a set
    // height below where it starts.
    targetPosition = fallHeight > 0.0f ? initialPosition + engine::Vector3::down() * fallHeight : FloorBelow(initialPosition);
    isGameOver = true;
}

void CameraFallOnGameOver::Update() {
    if (!isGameOver || timer >= FallTime) return;
    const float dt = engine::Time::deltaTime();
    timer += dt;
    engine::Vector3 at = transform()->position();
    // Covers a share of what remains, so the drop slows toward its end: with fallSpeed 5 and a
    // 0.02 s frame, a 3-unit drop begins with 0.3. The clamp keeps a long frame from overshooting.
    at = at + (targetPosition - at) * engine::Mathf::Clamp01(fallSpeed * dt);
    // Straight down, keeping the heading the camera had.
    engine::Vector3 forward = initialRotation * engine::Vector3::forward();
    forward.y = 0.0f;
    // A view straight up or down has no horizontal heading to normalize, so world forward stands
    // in.
    if (forward.sqrMagnitude() < 1e-6f) forward = engine::Vector3::forward();
    engine::Quaternion down = engine::Quaternion::LookRotation(engine::Vector3::down(), forward.normalized());
    transform()->SetPositionAndRotation(at, engine::Quaternion::Slerp(transform()->rotation(), down, rotationSpeed * dt));
    // Arriving ends the turn as well, however far it has got.
    if (engine::Vector3::Distance(at, targetPosition) < kArrived) isGameOver = false;
}

void CameraFallOnGameOver::ResetCamera() {
    transform()->SetPositionAndRotation(initialPosition, initialRotation);
    isGameOver = false;
    if (playerCamera) playerCamera->SetEnabled(true);
}

engine::Vector3 CameraFallOnGameOver::FloorBelow(engine::Vector3 from) const {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from, engine::Vector3::down(), hit, kLookFar, engine::Physics::DefaultRaycastLayers,
                                 engine::QueryTriggerInteraction::Ignore))
        return hit.point + engine::Vector3(0.0f, floorClearance, 0.0f);
    return from - engine::Vector3(0.0f, fallWithoutFloor, 0.0f);
}
