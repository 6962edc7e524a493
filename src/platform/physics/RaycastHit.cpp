#include "platform/physics/RaycastHit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactPoint.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

// ---- RaycastHit ----

Collider* RaycastHit::collider() const { return _collider.get(); }

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = _collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (Rigidbody* rb = rigidbody()) return rb->transform();
    Collider* c = _collider.get();
    return c ? c->transform() : nullptr;
}

void RaycastHit::SetCollider(Collider* collider) { _collider = collider; }

// ---- ContactPoint ----

Collider* ContactPoint::thisCollider() const { return _this.get(); }
Collider* ContactPoint::otherCollider() const { return _other.get(); }

void ContactPoint::SetColliders(Collider* self, Collider* other) {
    _this = self;
    _other = other;
}

// ---- Collision ----

Collider* Collision::collider() const { return _collider.get(); }
Rigidbody* Collision::rigidbody() const { return _rigidbody.get(); }

GameObject* Collision::gameObject() const {
    if (Rigidbody* rb = _rigidbody.get()) return rb->gameObject();
    Collider* c = _collider.get();
    return c ? c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    GameObject* go = gameObject();
    return go ? go->transform() : nullptr;
}

// ---- ControllerColliderHit ----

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

Rigidbody* ControllerColliderHit::rigidbody() const {
    Collider* c = _collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

void ControllerColliderHit::SetColliders(CharacterController* controller, Collider* collider) {
    _controller = controller;
    _collider = collider;
}

}  // namespace engine
