#pragma once

#include "platform/math/Vector3.h"

namespace engine {

// A half-line from `origin` along `direction` (normally of unit length).
struct Ray {
    Vector3 origin, direction;
    // The point `distance` along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
