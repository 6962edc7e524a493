#pragma once

#include "platform/math/Vector3.h"

namespace engine {

struct Ray;

// An axis-aligned box in world space, kept as a centre and half sizes.
struct Bounds {
    Vector3 center;   // middle of the box
    Vector3 extents;  // half the size along each axis, never negative

    constexpr Bounds() = default;
    // A box of the given full size around a centre.
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    void SetSize(Vector3 size) { extents = size * 0.5f; }
    Vector3 min() const { return center - extents; }
    void SetMin(Vector3 m) { SetMinMax(m, max()); }
    Vector3 max() const { return center + extents; }
    void SetMax(Vector3 m) { SetMinMax(min(), m); }

    // Sets the box from its corners.
    void SetMinMax(Vector3 min, Vector3 max);
    // Whether the point lies inside or on the box.
    bool Contains(Vector3 point) const;
    // Whether the two boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    // Grows the box to hold the point.
    void Encapsulate(Vector3 point);
    // Grows the box to hold another box.
    void Encapsulate(const Bounds& other);
    // Grows the full size by `amount` on every axis.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    // The point of the box nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    // Squared distance from the point to the box (0 inside).
    float SqrDistance(Vector3 point) const;
    // Whether the ray meets the box; `distance` is where it enters (0 from inside).
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const {
        float d = 0.0f;
        return IntersectRay(ray, d);
    }

    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
    bool operator!=(const Bounds& o) const { return !(*this == o); }
};

}  // namespace engine
