#pragma once

#include "platform/math/Bounds.h"
#include "platform/sdl/MeshData.h"

namespace engine {

// A mesh on the GPU: interleaved position, normal and uv (attributes 0, 1, 2) with indices.
class GlMesh {
public:
    GlMesh() = default;
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Uploads (or replaces) the triangles.
    void Upload(const MeshData& data);
    // Draws every triangle with the current program.
    void Draw() const;

    int indexCount() const { return _indexCount; }
    // The box around the uploaded positions, in the mesh's own space.
    const Bounds& bounds() const { return _bounds; }

private:
    unsigned _vao = 0;
    unsigned _vbo = 0;
    unsigned _ibo = 0;
    int _indexCount = 0;
    Bounds _bounds;
};

}  // namespace engine
