#pragma once

#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

// A collider made of triangles in the object's space. Non-convex meshes are for scenery and
// kinematic bodies; a moving body needs `convex`, which wraps the vertices in their hull.
class MeshCollider : public Collider {
public:
    // Use the convex hull of the vertices instead of the triangles (scene field "convex").
    bool convex() const { return _convex; }
    void SetConvex(bool convex);

    // Replaces the triangles: three indices into `vertices` per triangle.
    void SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices);
    // The vertices and indices as set (scene fields "vertices" and "triangles").
    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<int>& triangles() const { return _triangles; }

    void Fields(FieldVisitor& v) override;
    ColliderShape WorldShape() const override;
    Pose WorldPose() const override;

private:
    void RebuildMesh();

    bool _convex = false;
    std::vector<Vector3> _vertices;
    std::vector<int> _triangles;
    std::shared_ptr<detail::TriangleMesh> _mesh;  // built from the two lists
};

}  // namespace engine
