#pragma once

#include "interaction/Openable.h"

// A toilet lid that flushes when it opens, and a figure rises out of the bowl and sinks back.
class Toilet : public Openable {
public:
    engine::Ref<engine::AudioClip> flushSound;          // played when the lid opens
    engine::Ref<engine::Transform> skibidiTransform;    // the figure that rises and sinks back

    void Fields(engine::FieldVisitor& v) override {
        Openable::Fields(v);
        v("flushSound", flushSound)("skibidiTransform", skibidiTransform);
    }

    // Opens or shuts the lid; opening flushes and raises the figure.
    void Interact() override;
};
