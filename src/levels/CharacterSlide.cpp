/*
 * Each frame a grounded character casts a ray at the ground under it and moves by the slope it
 * finds. Ground within SlopeLimit stops the slide but leaves lastDir as it was; when the ray finds
 * nothing, lastDir alone drives the move.
 */
#include "levels/CharacterSlide.h"

#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

ENGINE_REGISTER(CharacterSlide);

namespace {
constexpr float kRayLift = 0.1f;
constexpr float kRayLength = 1.5f;
}  // namespace

void CharacterSlide::Start() { _controller = GetComponent<engine::CharacterController>(); }

void CharacterSlide::Update() {
    if (!_controller || !_controller->isGrounded()) return;
    const float dt = engine::Time::deltaTime();
    engine::RaycastHit hit;
    const engine::Vector3 from = transform()->position() + engine::Vector3(0.0f, kRayLift, 0.0f);
    if (engine::Physics::Raycast(from, engine::Vector3::down(), hit, kRayLength, engine::Physics::DefaultRaycastLayers,
                                 engine::QueryTriggerInteraction::Ignore)) {
        if (engine::Vector3::Angle(hit.normal, engine::Vector3::up()) <= SlopeLimit) return;
        // The projection's length is the sine of the slope, so steeper means faster: 30 degrees
        // gives 0.5, or 5 units per second.
        _slideDirection = engine::Vector3::ProjectOnPlane(engine::Vector3::down(), hit.normal);
        lastDir = _slideDirection.x;
        _controller->Move(_slideDirection * SlideSpeed * dt);
        return;
    }
    _controller->Move(engine::Vector3(lastDir * SlideSpeed * dt, 0.0f, 0.0f));
}
