/*
 * Teleports a character controller and finds the end points of its capsule from its bounds. The
 * crouch state starts its overhead ray at the top point.
 */
#include "player/utils/CharacterControllerExtensions.h"

#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace Vesk::Utils {

void CharacterControllerExtensions::Transfer(engine::CharacterController& controller, engine::Vector3 target) {
    controller.transform()->SetPosition(target);
    // The next ray casts and moves must see the new position.
    engine::Physics::SyncTransforms();
}

engine::Vector3 CharacterControllerExtensions::GetUnderPosition(const engine::CharacterController& controller) {
    // Reading the bounds picks up the current height and centre, so the point follows a crouching
    // capsule.
    engine::Bounds b = controller.bounds();
    return {b.center.x, b.min().y, b.center.z};
}

engine::Vector3 CharacterControllerExtensions::GetTopPosition(const engine::CharacterController& controller) {
    engine::Bounds b = controller.bounds();
    return {b.center.x, b.max().y, b.center.z};
}

}  // namespace Vesk::Utils
