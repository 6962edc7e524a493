/*
 * Copies a mesh's vertices and indices into GL buffers and draws them. Upload weaves the separate
 * position, normal and uv arrays into one buffer, records its layout in a vertex array object and
 * keeps the index count and box, so Draw has only that object to bind. The GL calls need a current
 * context.
 */
#include "platform/sdl/GlMesh.h"

#include <vector>

#include "platform/sdl/GlFunctions.h"

namespace engine {

using namespace gl;

GlMesh::~GlMesh() {
    // Zero handles mean that Upload never ran, so such a mesh can be destroyed without a context.
    if (_ibo) glDeleteBuffers(1, &_ibo);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

void GlMesh::Upload(const MeshData& data) {
    if (!_vao) {
        glGenVertexArrays(1, &_vao);
        glGenBuffers(1, &_vbo);
        glGenBuffers(1, &_ibo);
    }
    std::vector<float> interleaved;
    interleaved.reserve(data.positions.size() * 8);
    for (size_t i = 0; i < data.positions.size(); ++i) {
        const Vector3 p = data.positions[i];
        // Positions set the vertex count: missing normals point up, missing uvs are zero, extras
        // are ignored.
        const Vector3 n = i < data.normals.size() ? data.normals[i] : Vector3(0, 1, 0);
        const Vector2 uv = i < data.uvs.size() ? data.uvs[i] : Vector2(0, 0);
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    // The vertex array stores this binding, so it must be made before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // 32 bytes a vertex: position at 0, normal at 12, uv at 24.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    _indexCount = static_cast<int>(data.indices.size());
    _bounds = Bounds();
    if (!data.positions.empty()) {
        Vector3 lo = data.positions[0], hi = data.positions[0];
        for (const Vector3& p : data.positions) {
            lo = Vector3::Min(lo, p);
            hi = Vector3::Max(hi, p);
        }
        _bounds.SetMinMax(lo, hi);
    }
}

void GlMesh::Draw() const {
    if (!_vao || _indexCount == 0) return;
    glBindVertexArray(_vao);
    glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace engine
