/*
 * Turns a box's local centre and size into the world shape and pose that physics uses. Setters and
 * scene loading both end in ShapeChanged, so a new value must follow the same path.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(BoxCollider);

void BoxCollider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    _size = size;
    ShapeChanged();
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("center", _center)("size", _size);
    if (v.reading()) ShapeChanged();
}

ColliderShape BoxCollider::WorldShape() const {
    Vector3 s = transform()->lossyScale();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    // Half of the scaled size; fabs keeps mirrored objects positive, so size 2 with scale -3 gives
    // 3.
    shape.halfExtents = {std::fabs(_size.x * s.x) * 0.5f, std::fabs(_size.y * s.y) * 0.5f, std::fabs(_size.z * s.z) * 0.5f};
    return shape;
}

Pose BoxCollider::WorldPose() const {
    const Transform* t = transform();
    return {t->TransformPoint(_center), t->rotation()};
}

}  // namespace engine
