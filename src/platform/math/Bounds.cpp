/*
 * Ray tests against a box and a plane, with distances measured in multiples of the ray's direction
 * vector.
 */
#include "platform/math/Bounds.h"

#include <cmath>
#include <limits>

namespace engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    float tmin = 0.0f;
    float tmax = std::numeric_limits<float>::infinity();
    Vector3 lo = min(), hi = max();
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis], d = ray.direction[axis];
        // A ray parallel to this pair of faces hits only if it starts between them; dividing by d
        // would be meaningless.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        // Keeps the overlap of the three axis intervals. Starting tmin at 0 rejects boxes behind
        // the origin.
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    distance = tmin;
    return true;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float denom = Vector3::Dot(normal, ray.direction);
    float num = -Vector3::Dot(normal, ray.origin) - distance;
    if (std::fabs(denom) < 1e-12f) {
        enter = 0.0f;
        return false;
    }
    enter = num / denom;
    return enter > 0.0f;
}

}  // namespace engine
