#pragma once

#include "platform/math/Vector3.h"

// What a radar in the hand beeps toward (the railroad switch of its level). The radar asks the
// scene for the first component with this interface, so it needs to know no level's classes.
class IRadarTarget {
public:
    virtual ~IRadarTarget() = default;

    // Where the radar measures its distance to, in world space.
    virtual engine::Vector3 RadarTargetPosition() const = 0;
};
