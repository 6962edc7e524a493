#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {

class Collider;

// One point where two colliders touch, as seen from the collider receiving the callback.
struct ContactPoint {
    Vector3 point;            // world space, between the two surfaces
    Vector3 normal;           // points from the other collider toward this one
    float separation = 0.0f;  // distance between the surfaces here (negative: overlapping)

    // The receiving side's collider.
    Collider* thisCollider() const;
    // The collider touched.
    Collider* otherCollider() const;

    // Engine side: sets both colliders.
    void SetColliders(Collider* self, Collider* other);

private:
    Ref<Collider> _this;
    Ref<Collider> _other;
};

}  // namespace engine
