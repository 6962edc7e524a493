/*
 * Turns a capsule's local measures and axis into a world shape and pose. Every change, by setter
 * or by reading fields, is followed by ShapeChanged, and the axis is clamped on both paths because
 * WorldShape indexes the scale with it.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(CapsuleCollider);

void CapsuleCollider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    _direction = std::clamp(direction, 0, 2);
    ShapeChanged();
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("center", _center)("radius", _radius)("height", _height)("direction", _direction);
    if (v.reading()) {
        // Reading writes the member directly, bypassing SetDirection's clamp.
        _direction = std::clamp(_direction, 0, 2);
        ShapeChanged();
    }
}

ColliderShape CapsuleCollider::WorldShape() const {
    Vector3 s = transform()->lossyScale();
    s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    float along = s[_direction];
    // The other two axes, wrapping past z: for direction 1 these are z and x. The larger scale
    // wins, since a capsule's cross-section stays round.
    float across = std::max(s[(_direction + 1) % 3], s[(_direction + 2) % 3]);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    // With radius 0.5, height 2 and scale (3, 1, 1) along y, the radius is 1.5 and the height is
    // raised from 2 to 3.
    shape.radius = std::fabs(_radius) * across;
    // A capsule is never shorter than its two round ends.
    shape.height = std::max(std::fabs(_height) * along, 2.0f * shape.radius);
    shape.axis = _direction;
    return shape;
}

Pose CapsuleCollider::WorldPose() const {
    const Transform* t = transform();
    return {t->TransformPoint(_center), t->rotation()};
}

}  // namespace engine
