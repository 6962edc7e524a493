#pragma once

#include "characters/AnimatedJack.h"
#include "platform/math/Vector3.h"

// The green zombie Jack: walks a circle round a centre point until he gets what he wants.
class JackZombie : public AnimatedJack {
public:
    engine::Ref<engine::Transform> centerPoint;  // the middle of his circle
    float radius = 5.0f;                         // of his circle, units
    float speed = 2.0f;                          // radians per second along his circle
    bool _walking = true;                        // walking his circle now

    void Fields(engine::FieldVisitor& v) override {
        AnimatedJack::Fields(v);
        v("centerPoint", centerPoint)("radius", radius)("speed", speed)("_walking", _walking);
    }

    // Starts where he stands.
    void Start() override;
    // One step along the circle while walking it.
    void Update() override;

    // Leaves his circle and walks to his place.
    void Interact() override;

    float angle() const { return _angle; }

private:
    float _angle = 0.0f;
    engine::Vector3 _previousPosition;
};
