#pragma once

#include "platform/core/Behaviour.h"

// Every `showTime` seconds of game time: an interstitial for "Show30s", and, when `open` is
// set, the eye-protection overlay. Counts from 0 in every scene that holds one.
class Add30AD : public engine::Behaviour {
public:
    // Seconds since the last period ended.
    float addAD = 0.0f;
    // Whether each period also shows the eye-protection overlay.
    bool open = false;
    // The overlay, made from the "EyeProtection" template on first use; it outlives the scene.
    engine::Ref<engine::GameObject> eyeProtection;
    // Length of a period, in seconds.
    float showTime = 30.0f;

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("addAD", addAD)("open", open)("eyeProtection", eyeProtection)("showTime", showTime);
    }

    void Update() override;

private:
    // Makes the overlay once, or shows the one made before.
    void ShowEyeProtection();
};
