/*
 * Computes box tests and growth from the min and max corners, while the box itself stores a centre
 * and half extents. Growth goes back through SetMinMax, and SqrDistance builds on ClosestPoint,
 * giving zero for a point inside. Faces count as part of the box, so touching boxes intersect.
 */
#include "platform/physics/Bounds.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Ray.h"

namespace engine {

void Bounds::SetMinMax(Vector3 mn, Vector3 mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

void Bounds::Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }

void Bounds::Encapsulate(const Bounds& o) {
    SetMinMax(Vector3::Min(min(), o.min()), Vector3::Max(max(), o.max()));
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    Vector3 lo = min(), hi = max();
    float tNear = 0.0f;
    // Each axis narrows the span [tNear, tFar] in which the ray is between both faces. From x = -5
    // along +1, a box from -1 to 1 gives 4 to 6, so distance is 4; starting inside gives 0.
    float tFar = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis], d = ray.direction[axis];
        // Parallel to these faces: dividing would blow up, so the origin alone decides.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return false;
    }
    distance = tNear;
    return true;
}

}  // namespace engine
