/*
 * Turns vertex and index lists into the shared triangle mesh that the collider hands to the
 * physics world as its shape. The lists stay as they were set, bad triangles included, while the
 * mesh gets only the usable ones. Any change to the lists must go through RebuildMesh before
 * ShapeChanged, or the world would be told to look at the old mesh.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Debug.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(MeshCollider);

void MeshCollider::SetConvex(bool convex) {
    if (_convex == convex) return;
    _convex = convex;
    ShapeChanged();
}

void MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices) {
    _vertices = std::move(vertices);
    _triangles = std::move(indices);
    RebuildMesh();
    ShapeChanged();
}

void MeshCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("convex", _convex)("vertices", _vertices)("triangles", _triangles);
    // Writing leaves the lists alone, so only a read needs a new mesh, built once all three fields
    // are in.
    if (v.reading()) {
        RebuildMesh();
        ShapeChanged();
    }
}

void MeshCollider::RebuildMesh() {
    // A fresh mesh each time: shapes handed out earlier share the old one and keep it intact.
    auto mesh = std::make_shared<detail::TriangleMesh>();
    // Rounds down to whole triangles: 7 indices give 6, and the leftover one is dropped and
    // reported as bad.
    size_t whole = _triangles.size() / 3 * 3;
    int count = static_cast<int>(_vertices.size());
    bool bad = whole != _triangles.size();
    for (size_t i = 0; i < whole; i += 3) {
        int a = _triangles[i], b = _triangles[i + 1], c = _triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            bad = true;
            continue;
        }
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    }
    if (bad) {
        std::string who = gameObject() ? gameObject()->name() : std::string("?");
        Debug::LogError("MeshCollider on '" + who + "': triangles with indices outside the vertex list were skipped");
    }
    for (size_t i = 0; i < _vertices.size(); ++i) {
        Vector3 p = _vertices[i];
        mesh->vertices.insert(mesh->vertices.end(), {p.x, p.y, p.z});
        // The first vertex seeds both corners; starting from zero would stretch the bounds to the
        // origin. Vertices that no triangle uses count too.
        mesh->localMin = i == 0 ? p : Vector3::Min(mesh->localMin, p);
        mesh->localMax = i == 0 ? p : Vector3::Max(mesh->localMax, p);
    }
    _mesh = std::move(mesh);
}

ColliderShape MeshCollider::WorldShape() const {
    ColliderShape shape;
    if (!_mesh || _mesh->vertices.empty()) return shape;
    shape.kind = _convex ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::Mesh;
    // The pose carries only position and rotation, so scale has to travel with the shape.
    shape.scale = transform()->lossyScale();
    shape.mesh = _mesh;
    return shape;
}

Pose MeshCollider::WorldPose() const {
    const Transform* t = transform();
    return {t->position(), t->rotation()};
}

}  // namespace engine
