#pragma once

#include "interaction/InterObject.h"

// The claw machine's button: using it (with a coin in the hand) starts the machine it belongs to.
class ClawButton : public InterObject {
public:
    // Starts a go of its machine.
    void Interact() override;
    // Yellow crosshair, no outline.
    AimReaction GetAimReaction() override {
        return {{1.0f, 0.92156863f, 0.015686275f, 1.0f}, nullptr, false, AimPrecedence::Button};
    }
};
