/*
 * Resolves the collider a character controller ran into to its object, transform and body. Nothing
 * but the two references is stored, so each accessor looks the collider up again and gives null
 * once it is gone.
 */
#include "platform/physics/ControllerColliderHit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

CharacterController* ControllerColliderHit::controller() const { return _controller.get(); }
Collider* ControllerColliderHit::collider() const { return _collider.get(); }

GameObject* ControllerColliderHit::gameObject() const {
    Collider* c = _collider.get();
    return c ? c->gameObject() : nullptr;
}

Transform* ControllerColliderHit::transform() const {
    Collider* c = _collider.get();
    return c ? c->transform() : nullptr;
}

// Asks the collider at call time, so a body attached or removed after the hit shows in the answer.
Rigidbody* ControllerColliderHit::rigidbody() const {
    Collider* c = _collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

void ControllerColliderHit::SetColliders(CharacterController* controller, Collider* collider) {
    _controller = controller;
    _collider = collider;
}

}  // namespace engine
