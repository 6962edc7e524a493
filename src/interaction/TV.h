#pragma once

#include "interaction/InterObject.h"

// A television switched on and off with a tap.
class TV : public InterObject {
public:
    engine::Ref<engine::GameObject> videoPlayer;  // the playing picture
    engine::Ref<engine::GameObject> screen;       // the lit screen

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("videoPlayer", videoPlayer)("screen", screen);
    }

    // Flips both objects on or off.
    void Interact() override;
};
