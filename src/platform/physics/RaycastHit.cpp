/*
 * Derives the rigid body and transform from the one stored collider reference at each call, so
 * both read null once that reference is empty, and a body's transform wins over the collider's.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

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

}  // namespace engine
