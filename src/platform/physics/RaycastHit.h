#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray or shape cast met. A miss leaves the collider empty; a hit collider that is
// destroyed later reads as empty too.
struct RaycastHit {
    Vector3 point;           // where the cast met the surface, world space
    Vector3 normal;          // surface normal there, pointing out of the collider
    float distance = 0.0f;   // from the cast's origin along its direction
    int triangleIndex = -1;  // the triangle of a mesh collider, -1 for other shapes

    // The collider hit, or null.
    Collider* collider() const;
    // The hit rigid body's transform, or the collider's when it has no body.
    Transform* transform() const;
    // The rigid body the hit collider belongs to, or null.
    Rigidbody* rigidbody() const;

    // Engine side: sets the collider hit.
    void SetCollider(Collider* collider);

private:
    Ref<Collider> _collider;
};

}  // namespace engine
