#pragma once

#include "interaction/IAimTarget.h"
#include "platform/core/Behaviour.h"

// The Inspector, the boss of the chapter endings.
class InspectorController : public engine::Behaviour, public IAimTarget {
public:
    // Red crosshair, no outline.
    AimReaction GetAimReaction() override { return {{1.0f, 0.0f, 0.0f, 1.0f}, nullptr, false, AimPrecedence::Creature}; }
};
