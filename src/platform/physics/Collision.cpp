/*
 * Accessors for the other side of a contact. The body is asked before the collider, so a touched
 * collider whose body sits on a parent object reports the body's object and transform.
 */
#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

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

}  // namespace engine
