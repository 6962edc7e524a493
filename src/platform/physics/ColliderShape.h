#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"

namespace engine {

namespace detail {

// Triangles of a mesh collider in the collider's own space, shared by copies of the shape.
struct TriangleMesh {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> indices;     // three per triangle
    Vector3 localMin;             // bounds of the vertices
    Vector3 localMax;
    mutable std::shared_ptr<void> native;  // the physics backend's index of the triangles, made on first use

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace detail

// Where a collider's shape sits in the world: the centre of the shape and its rotation.
struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// The size of a collider's shape in world units (scale applied), as the physics world builds it.
struct ColliderShape {
    enum class Kind : uint8_t { None, Box, Sphere, Capsule, Mesh, ConvexMesh };

    Kind kind = Kind::None;
    Vector3 halfExtents;                       // box
    float radius = 0.0f;                       // sphere, capsule
    float height = 0.0f;                       // capsule, end to end
    int axis = 1;                              // capsule: 0 x, 1 y, 2 z in the shape's frame
    Vector3 scale = Vector3::one();            // meshes: the lossy scale of the transform
    std::shared_ptr<const detail::TriangleMesh> mesh;  // meshes

    bool operator==(const ColliderShape& o) const {
        return kind == o.kind && halfExtents.x == o.halfExtents.x && halfExtents.y == o.halfExtents.y &&
               halfExtents.z == o.halfExtents.z && radius == o.radius && height == o.height && axis == o.axis &&
               scale.x == o.scale.x && scale.y == o.scale.y && scale.z == o.scale.z && mesh == o.mesh;
    }
    bool operator!=(const ColliderShape& o) const { return !(*this == o); }

    // Whether ray tests and containment are answered exactly without the backend.
    bool analytic() const { return kind == Kind::Box || kind == Kind::Sphere || kind == Kind::Capsule; }
    // Volume, for splitting a body's mass between its shapes.
    float volume() const;
};

namespace geometry {

// Ray against a box, sphere or capsule; a ray that starts inside (or within `inside` of the
// surface) does not hit. `distance` in 0..maxDistance, `normal` the outward surface normal.
bool RayShape(const ColliderShape& shape, const Pose& pose, Vector3 origin, Vector3 direction, float maxDistance,
              float& distance, Vector3& normal, float inside = 1e-4f);
// Whether a point lies in a box, sphere or capsule grown by `tolerance`.
bool ContainsPoint(const ColliderShape& shape, const Pose& pose, Vector3 point, float tolerance = 0.0f);
// World bounds of a shape.
Bounds ShapeBounds(const ColliderShape& shape, const Pose& pose);
// The ends of a capsule's inner segment (the centres of its end spheres).
void CapsuleSegment(const ColliderShape& shape, const Pose& pose, Vector3& a, Vector3& b);
// Closest point to `p` on the segment a-b.
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p);

}  // namespace geometry

}  // namespace engine
