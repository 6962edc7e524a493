#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A ball around a centre; the largest scale axis scales its radius.
class SphereCollider : public Collider {
public:
    // Middle of the ball in the object's space (scene field "center").
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);
    // Radius in the object's space (scene field "radius").
    float radius() const { return _radius; }
    void SetRadius(float radius);

    void Fields(FieldVisitor& v) override;
    ColliderShape WorldShape() const override;
    Pose WorldPose() const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
};

}  // namespace engine
