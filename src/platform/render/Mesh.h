#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Enum.h"
#include "platform/math/Bounds.h"

namespace engine {

ENGINE_ENUM(PrimitiveType, int, Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5)

// Triangles to draw: vertex positions, normals, texture coordinates and indices (three per
// triangle, clockwise seen from the front). Asset file: {"type": "Mesh", "vertices": [[0,0,0], ...],
// "triangles": [0, 1, 2, ...], "uv": [[0, 0], ...], "blendShapes": ["Smile"]}.
class Mesh : public Asset {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;           // one per vertex, or empty
    std::vector<Vector2> uv;                // one per vertex, or empty
    std::vector<int> triangles;
    std::vector<std::string> blendShapes;   // names of the blend shapes the model has

    void Fields(FieldVisitor& v) override;
    void OnLoaded() override;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    const Bounds& bounds() const { return _bounds; }
    void SetBounds(const Bounds& b) { _bounds = b; }
    void RecalculateBounds();
    // Smooth normals from the triangles.
    void RecalculateNormals();
    // Empty text when the mesh is sound, else what is wrong with it.
    std::string Validate() const;
    void Clear();
    // Call after changing the arrays, so a renderer uploads them again.
    void MarkModified() { ++_version; }
    uint32_t version() const { return _version; }

    int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    // The index of a blend shape by name, or -1.
    int GetBlendShapeIndex(std::string_view name) const;

    // New meshes freed with the engine, centred on the origin.
    static Mesh* Create(std::string name = "");
    static Mesh* CreateCube(float size = 1.0f);
    static Mesh* CreateSphere(float radius = 0.5f, int longitude = 24, int latitude = 16);
    static Mesh* CreateCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static Mesh* CreateCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // Lying flat, facing up, `subdivisions` squares a side.
    static Mesh* CreatePlane(float width = 10.0f, float depth = 10.0f, int subdivisions = 10);
    // Standing in the XY plane, facing -Z.
    static Mesh* CreateQuad(float width = 1.0f, float height = 1.0f);
    // The shared mesh of a primitive shape, made once per run.
    static Mesh* GetPrimitive(PrimitiveType type);
    // The same round shape with half the segments, for when it shows small on the screen;
    // null for a flat shape or a mesh that is not a shared primitive.
    static Mesh* CoarseVersionOf(const Mesh* mesh);

private:
    Bounds _bounds;
    uint32_t _version = 1;
};

}  // namespace engine
