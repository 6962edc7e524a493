#pragma once

#include "platform/math/Vector3.h"

namespace engine {

// A half line from an origin along a unit direction.
struct Ray {
    Vector3 origin;                          // where the ray starts, world space
    Vector3 direction = Vector3::forward();  // unit length (normalised on construction)

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

    // The point `distance` along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
