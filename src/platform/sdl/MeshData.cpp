#include "platform/sdl/MeshData.h"

namespace engine {

namespace {

// Adds a face with outward normal n and two edge directions u, v such that (u x v) points
// inward, which makes a, b, c clockwise seen from outside in a left-handed space.
void AddFace(MeshData& m, Vector3 n, Vector3 u, Vector3 v) {
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    const Vector3 c = n * 0.5f;
    const Vector3 corners[4] = {c - u * 0.5f - v * 0.5f, c - u * 0.5f + v * 0.5f, c + u * 0.5f + v * 0.5f,
                                c + u * 0.5f - v * 0.5f};
    const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(n);
        m.uvs.push_back(uv[i]);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

}  // namespace

MeshData MeshData::Cube() {
    MeshData m;
    // u = right of the face as seen from outside, v = up of the face.
    AddFace(m, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});   // front (towards -z)
    AddFace(m, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0});   // back
    AddFace(m, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});    // right
    AddFace(m, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0});  // left
    AddFace(m, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});    // top
    AddFace(m, {0, -1, 0}, {1, 0, 0}, {0, 0, -1});  // bottom
    return m;
}

MeshData MeshData::Quad() {
    MeshData m;
    AddFace(m, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
    // The face sits on the plane z = 0.
    for (Vector3& p : m.positions) p.z = 0.0f;
    return m;
}

}  // namespace engine
