#pragma once

#include "interaction/InterObject.h"

// The claw machine's button.
class ClawButton : public InterObject {
public:
    // Yellow crosshair, no outline.
    AimReaction GetAimReaction() override {
        return {{1.0f, 0.92156863f, 0.015686275f, 1.0f}, nullptr, false, AimPrecedence::Button};
    }
};
