#pragma once

#include "platform/core/Behaviour.h"

// A toy train that rolls along the world's z axis, turned side-on to it.
class ToyTrain : public engine::Behaviour {
public:
    float speed = 1.0f;  // units per second along world z

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("speed", speed);
    }

    // Turns to world rotation (0, 90, 0).
    void Start() override;
    // Rolls on.
    void Update() override;
};
