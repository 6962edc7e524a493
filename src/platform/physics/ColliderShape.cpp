/*
 * Geometry of collider shapes: volume, containment, ray hits and world bounds, each computed from
 * a ColliderShape and a Pose without stored state. Boxes are solved in their own frame and turned
 * back to the world. Capsules are treated as a segment with a radius, so CapsuleSegment and
 * ClosestOnSegment serve the containment, ray and bounds code alike. Mesh kinds get a volume and
 * bounds from their local box, but containment and ray tests answer false for them.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ColliderShape::volume() const {
    constexpr float pi = 3.14159265f;
    switch (kind) {
        case Kind::Box: return 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
        case Kind::Sphere: return 4.0f / 3.0f * pi * radius * radius * radius;
        case Kind::Capsule: {
            // For radius 0.5 and height 2 the cylinder is 1 long: about 0.785 plus 0.524 for the
            // two caps gives 1.309. A height below twice the radius counts as a plain sphere.
            float cylinder = std::max(0.0f, height - 2.0f * radius);
            return pi * radius * radius * cylinder + 4.0f / 3.0f * pi * radius * radius * radius;
        }
        case Kind::Mesh:
        case Kind::ConvexMesh:
            if (mesh) {
                // A mesh is measured by its scaled local box, not by its triangles. fabs is needed
                // because a negative scale on one axis would make the product negative.
                Vector3 s = Vector3::Scale(mesh->localMax - mesh->localMin, scale);
                return std::fabs(s.x * s.y * s.z);
            }
            return 0.0f;
        case Kind::None: break;
    }
    return 0.0f;
}

namespace geometry {

namespace {

Vector3 AxisVector(int axis) {
    return axis == 0 ? Vector3::right() : (axis == 2 ? Vector3::forward() : Vector3::up());
}

// Ray against a sphere from outside; false when it misses or the sphere lies behind.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
    // Solves t*t + 2*b*t + cc = 0, which holds only for a unit-length `d`. From 5 units away
    // straight at a sphere of radius 1: b = -5, cc = 24, disc = 1, so t0 = 4.
    Vector3 oc = o - c;
    float b = Vector3::Dot(oc, d);
    float cc = oc.sqrMagnitude() - r * r;
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    float s = std::sqrt(disc);
    float t0 = -b - s;
    if (t0 < 0.0f) {
        // Starting on or inside the surface counts as no hit; callers test containment first.
        return false;
    }
    t = t0;
    return true;
}

}  // namespace

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // Both ends coincide for a capsule no taller than its two caps; returning here avoids dividing
    // by zero.
    if (len2 <= 1e-12f) return a;
    float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

void CapsuleSegment(const ColliderShape& shape, const Pose& pose, Vector3& a, Vector3& b) {
    // Height 2 and radius 0.5 give 0.5, so the ends lie half a unit either side of the centre. The
    // clamp stops a short capsule from swapping its ends and makes it a sphere.
    float half = std::max(0.0f, shape.height * 0.5f - shape.radius);
    Vector3 axis = pose.rotation * AxisVector(shape.axis);
    a = pose.position - axis * half;
    b = pose.position + axis * half;
}

namespace {

// Most boxes stand square to the world; turning by their rotation is then skipped.
bool Unrotated(const Quaternion& q) { return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f; }
Vector3 ToLocal(const Quaternion& q, Vector3 v) { return Unrotated(q) ? v : Quaternion::Inverse(q) * v; }
Vector3 ToWorld(const Quaternion& q, Vector3 v) { return Unrotated(q) ? v : q * v; }

}  // namespace

bool ContainsPoint(const ColliderShape& shape, const Pose& pose, Vector3 p, float tolerance) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 local = ToLocal(pose.rotation, p - pose.position);
            return std::fabs(local.x) <= shape.halfExtents.x + tolerance &&
                   std::fabs(local.y) <= shape.halfExtents.y + tolerance &&
                   std::fabs(local.z) <= shape.halfExtents.z + tolerance;
        }
        case ColliderShape::Kind::Sphere:
            return (p - pose.position).sqrMagnitude() <= (shape.radius + tolerance) * (shape.radius + tolerance);
        case ColliderShape::Kind::Capsule: {
            Vector3 a, b;
            CapsuleSegment(shape, pose, a, b);
            float r = shape.radius + tolerance;
            return (p - ClosestOnSegment(a, b, p)).sqrMagnitude() <= r * r;
        }
        default: return false;
    }
}

bool RayShape(const ColliderShape& shape, const Pose& pose, Vector3 o, Vector3 d, float maxDistance, float& distance,
              Vector3& normal, float inside) {
    // Containment comes first because the code below looks for entry points from outside. `d` must
    // have unit length, and `distance` and `normal` are written only when the function returns
    // true.
    if (ContainsPoint(shape, pose, o, inside)) return false;
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 lo = ToLocal(pose.rotation, o - pose.position);
            Vector3 ld = ToLocal(pose.rotation, d);
            // Clips the ray against three pairs of faces, keeping the latest entry and the
            // earliest exit. For half extents of 1, a local origin (-3, 0, 0) and direction (1, 0,
            // 0), x gives entry 2 and exit 4, so the hit is at 2 with normal (-1, 0, 0).
            float tNear = -INFINITY, tFar = INFINITY;
            int nearAxis = -1;
            float nearSign = 0.0f;
            for (int axis = 0; axis < 3; ++axis) {
                float e = shape.halfExtents[axis];
                float oa = lo[axis], da = ld[axis];
                // Parallel to this pair of faces, the ray is either between them all along or
                // misses the box; dividing by `da` would be meaningless.
                if (std::fabs(da) < 1e-12f) {
                    if (oa < -e || oa > e) return false;
                    continue;
                }
                float t0 = (-e - oa) / da, t1 = (e - oa) / da;
                float sign = -1.0f;  // entering through the face on the negative side
                // A negative `da` reaches the positive face first, so the entry and the sign of
                // its normal change together.
                if (t0 > t1) {
                    std::swap(t0, t1);
                    sign = 1.0f;
                }
                // The strict comparison lets the lower axis keep the normal when a ray enters
                // exactly on an edge.
                if (t0 > tNear) {
                    tNear = t0;
                    nearAxis = axis;
                    nearSign = sign;
                }
                tFar = std::min(tFar, t1);
                if (tNear > tFar) return false;
            }
            // No near axis means the direction was practically zero on all three axes; a negative
            // tNear means the box lies behind the origin.
            if (nearAxis < 0 || tNear < 0.0f || tNear > maxDistance) return false;
            Vector3 n;
            n[nearAxis] = nearSign;
            distance = tNear;
            normal = ToWorld(pose.rotation, n);
            return true;
        }
        case ColliderShape::Kind::Sphere: {
            float t = 0.0f;
            if (!RaySphere(o, d, pose.position, shape.radius, t) || t > maxDistance) return false;
            distance = t;
            normal = (o + d * t - pose.position).normalized();
            return true;
        }
        case ColliderShape::Kind::Capsule: {
            Vector3 a, b;
            CapsuleSegment(shape, pose, a, b);
            float r = shape.radius;
            float best = INFINITY;
            // The cylinder between the end spheres.
            Vector3 ba = b - a, oa = o - a;
            float baba = ba.sqrMagnitude();
            if (baba > 1e-12f) {
                float bard = Vector3::Dot(ba, d), baoa = Vector3::Dot(ba, oa);
                float rdoa = Vector3::Dot(d, oa), oaoa = oa.sqrMagnitude();
                // Quadratic for the infinite cylinder, scaled by `baba` so the axis need not be
                // normalized. An upright capsule of radius 0.5 and height 2 at the origin, hit
                // from (-3, 0, 0) along +x, has qa = 1, qb = -3, qc = 8.75 and h = 0.25, giving t
                // = 2.5.
                float qa = baba - bard * bard;
                float qb = baba * rdoa - baoa * bard;
                float qc = baba * oaoa - baoa * baoa - r * r * baba;
                float h = qb * qb - qa * qc;
                // A `qa` near zero means the ray runs along the axis, where only the end spheres
                // can be hit.
                if (qa > 1e-12f && h >= 0.0f) {
                    float t = (-qb - std::sqrt(h)) / qa;
                    float y = baoa + t * bard;
                    // `y` is the position along the axis scaled by its length, so 0 to `baba`
                    // spans the segment. Beyond that range the end spheres decide.
                    if (t >= 0.0f && y > 0.0f && y < baba) best = t;
                }
            }
            float t = 0.0f;
            if (RaySphere(o, d, a, r, t)) best = std::min(best, t);
            if (RaySphere(o, d, b, r, t)) best = std::min(best, t);
            if (!(best <= maxDistance)) return false;
            distance = best;
            Vector3 p = o + d * best;
            // Measuring from the nearest point of the segment gives the right normal for both the
            // side and the caps.
            normal = (p - ClosestOnSegment(a, b, p)).normalized();
            return true;
        }
        default: return false;
    }
}

Bounds ShapeBounds(const ColliderShape& shape, const Pose& pose) {
    Bounds out;
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 ax = pose.rotation * Vector3::right(), ay = pose.rotation * Vector3::up(),
                    az = pose.rotation * Vector3::forward();
            Vector3 e = shape.halfExtents;
            out.center = pose.position;
            // Each world extent sums the absolute share of the three turned axes. Half extents (2,
            // 1, 1) turned 90 degrees about z become (1, 2, 1).
            out.extents = {std::fabs(ax.x) * e.x + std::fabs(ay.x) * e.y + std::fabs(az.x) * e.z,
                           std::fabs(ax.y) * e.x + std::fabs(ay.y) * e.y + std::fabs(az.y) * e.z,
                           std::fabs(ax.z) * e.x + std::fabs(ay.z) * e.y + std::fabs(az.z) * e.z};
            return out;
        }
        case ColliderShape::Kind::Sphere:
            out.center = pose.position;
            out.extents = {shape.radius, shape.radius, shape.radius};
            return out;
        case ColliderShape::Kind::Capsule: {
            Vector3 a, b;
            CapsuleSegment(shape, pose, a, b);
            Vector3 r(shape.radius, shape.radius, shape.radius);
            out.SetMinMax(Vector3::Min(a, b) - r, Vector3::Max(a, b) + r);
            return out;
        }
        case ColliderShape::Kind::Mesh:
        case ColliderShape::Kind::ConvexMesh: {
            if (!shape.mesh || shape.mesh->vertices.empty()) {
                out.center = pose.position;
                return out;
            }
            Vector3 lo = Vector3::Scale(shape.mesh->localMin, shape.scale);
            Vector3 hi = Vector3::Scale(shape.mesh->localMax, shape.scale);
            bool first = true;
            for (int i = 0; i < 8; ++i) {
                // The bits of `i` pick low or high per axis: 5 takes high x, low y, high z. All
                // eight corners are needed because rotation or a negative scale can make any of
                // them the extreme.
                Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
                Vector3 w = pose.position + pose.rotation * corner;
                // Starting from the first corner keeps the default box of `out` from being
                // included in the result.
                if (first) {
                    out.SetMinMax(w, w);
                    first = false;
                } else {
                    out.Encapsulate(w);
                }
            }
            return out;
        }
        case ColliderShape::Kind::None: break;
    }
    out.center = pose.position;
    return out;
}

}  // namespace geometry

}  // namespace engine
