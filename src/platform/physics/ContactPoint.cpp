/*
 * Holds the two colliders of a contact point as references, set together by the engine side and
 * looked up again on each call.
 */
#include "platform/physics/ContactPoint.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace engine {

Collider* ContactPoint::thisCollider() const { return _this.get(); }
Collider* ContactPoint::otherCollider() const { return _other.get(); }

void ContactPoint::SetColliders(Collider* self, Collider* other) {
    _this = self;
    _other = other;
}

}  // namespace engine
