#pragma once

#include "interaction/AimReaction.h"

// Anything the crosshair reacts to: every interactable, and the creatures that are none.
class IAimTarget {
public:
    virtual ~IAimTarget() = default;

    // How the crosshair answers this object while it is aimed at.
    virtual AimReaction GetAimReaction() = 0;
};
