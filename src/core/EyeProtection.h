#pragma once

#include "platform/core/Behaviour.h"

// The eye-protection overlay: each time it is shown it stays up for `showSeconds` of real time,
// then hides its object until it is shown again.
class EyeProtection : public engine::Behaviour {
public:
    // How long the overlay stays up, in seconds of real time.
    float showSeconds = 3.0f;

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("showSeconds", showSeconds);
    }

    void OnEnable() override;

private:
    engine::Coroutine HideLater();
};
