#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A capsule along one of its object's axes.
class CapsuleCollider : public Collider {
public:
    // Middle of the capsule in the object's space (scene field "center").
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);
    // Radius of the round ends (scene field "radius").
    float radius() const { return _radius; }
    void SetRadius(float radius);
    // Length from end to end, round ends included (scene field "height").
    float height() const { return _height; }
    void SetHeight(float height);
    // The axis the capsule lies along: 0 x, 1 y, 2 z (scene field "direction").
    int direction() const { return _direction; }
    void SetDirection(int direction);

    void Fields(FieldVisitor& v) override;
    ColliderShape WorldShape() const override;
    Pose WorldPose() const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
