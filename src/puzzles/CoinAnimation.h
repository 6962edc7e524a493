#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

// The look of a coin lying in the world: it spins and bobs about where it was put.
class CoinAnimation : public engine::Behaviour {
public:
    float yRotationSpeed = 100.0f;  // spin, degrees per second about its own vertical
    float ySinOffset = 0.5f;        // bob height each way, units

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("yRotationSpeed", yRotationSpeed)("ySinOffset", ySinOffset);
    }

    void Start() override;
    void Update() override;

private:
    engine::Vector3 _startPosition;
};
