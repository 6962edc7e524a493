#pragma once

#include "interaction/InterObject.h"

// A curtain drawn up with a tap, once: its collider goes, so it cannot be aimed at again.
class Shtorka : public InterObject {
public:
    engine::Ref<engine::Transform> curtainLeft;   // left half
    engine::Ref<engine::Transform> curtainRight;  // right half

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("curtainLeft", curtainLeft)("curtainRight", curtainRight);
    }

    // Gathers both halves up over 0.2 s and turns its collider off.
    void Interact() override;
};
