#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A box around a centre, aligned with its transform.
class BoxCollider : public Collider {
public:
    // Middle of the box in the object's space (scene field "center").
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);
    // Full size of the box in the object's space (scene field "size").
    Vector3 size() const { return _size; }
    void SetSize(Vector3 size);

    void Fields(FieldVisitor& v) override;
    ColliderShape WorldShape() const override;
    Pose WorldPose() const override;

private:
    Vector3 _center;
    Vector3 _size = Vector3::one();
};

}  // namespace engine
