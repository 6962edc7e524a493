/*
 * Describes a ball to the physics code as a world radius and a separate world pose, and reports
 * each change of centre or radius through ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(SphereCollider);

void SphereCollider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("center", _center)("radius", _radius);
    if (v.reading()) ShapeChanged();
}

ColliderShape SphereCollider::WorldShape() const {
    Vector3 s = transform()->lossyScale();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    // Absolute values keep the radius positive under mirrored scales: radius 0.5 with scale (2,
    // -3, 1) gives 1.5.
    shape.radius = std::fabs(_radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return shape;
}

Pose SphereCollider::WorldPose() const {
    const Transform* t = transform();
    return {t->TransformPoint(_center), t->rotation()};
}

}  // namespace engine
