/*
 * Builds and maintains triangle meshes: parallel lists of positions, normals and texture
 * coordinates, plus indices into them. A loaded mesh goes through OnLoaded, which validates it and
 * fills in derived data, while the shape builders append rings, caps or quads to a mesh from
 * Create and finish with RecalculateBounds. GetPrimitive keeps one shared mesh per shape, and
 * CoarseVersionOf recognises those by pointer. Code that edits the arrays directly has to
 * recompute the bounds and move the version on, since neither follows by itself.
 */
#include "platform/render/Mesh.h"

#include <array>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Fields.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"

namespace engine {

ENGINE_REGISTER(Mesh);

// Scene and template files name the primitive shapes like mesh files: "Meshes/Sphere".
static const bool s_primitiveMeshes = [] {
    // Registers a factory for each shape, so a mesh is built only when its lambda runs and is then
    // the same shared one that GetPrimitive hands out.
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                               PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad})
        Resources::RegisterBuiltin(typeid(Mesh), "Meshes/" + std::string(EnumName(type)),
                                   [type]() -> Object* { return Mesh::GetPrimitive(type); });
    return true;
}();

namespace {

// Appends a quad a-b-c-d (clockwise seen from the front) as two triangles.
void Quad(std::vector<int>& tris, int a, int b, int c, int d) {
    // Both triangles share the diagonal a-c and keep the quad's winding: corners 0, 1, 2, 3 give
    // 0, 1, 2 and 0, 2, 3.
    tris.insert(tris.end(), {a, b, c, a, c, d});
}

// A ring of vertices at height y, radius r, seam vertex repeated for the texture.
void Ring(Mesh& m, int segments, float y, float r, Vector3 normalOffset, float v, bool radialNormals) {
    // The loop runs to segments inclusive, so a ring holds segments + 1 vertices. The last lies on
    // the first but has u = 1 instead of 0, which keeps the texture from running backwards across
    // the final quad.
    for (int i = 0; i <= segments; ++i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        Vector3 dir(std::cos(a), 0.0f, std::sin(a));
        m.vertices.push_back(Vector3(dir.x * r, y, dir.z * r));
        // With radialNormals the offset tilts the outward direction, and zero leaves it
        // horizontal. Without it, normalOffset is itself the normal of the whole ring.
        m.normals.push_back(radialNormals ? (dir + normalOffset).normalized() : normalOffset);
        m.uv.emplace_back(static_cast<float>(i) / static_cast<float>(segments), v);
    }
}

// Joins consecutive rings (each segments + 1 long) with quads facing outward.
void JoinRings(Mesh& m, int segments, int firstRing, int rings) {
    // Rings are located purely by index, so they must lie back to back from vertex 0, ordered
    // bottom to top; the reverse order would turn the faces inward. With 24 segments the stride is
    // 25, and the first quad is 0, 25, 26, 1.
    const int w = segments + 1;
    for (int r = 0; r + 1 < rings; ++r) {
        int lower = (firstRing + r) * w, upper = (firstRing + r + 1) * w;
        for (int i = 0; i < segments; ++i) Quad(m.triangles, lower + i, upper + i, upper + i + 1, lower + i + 1);
    }
}

// A flat disc closing a ring at height y, facing up or down.
void Cap(Mesh& m, int segments, float y, float r, bool up) {
    // The centre's index is taken before anything is appended. The rim gets its own vertices,
    // because those of a side wall carry sideways normals and would shade the flat disc as if it
    // were rounded.
    int center = m.vertexCount();
    Vector3 n = up ? Vector3::up() : Vector3::down();
    m.vertices.emplace_back(0.0f, y, 0.0f);
    m.normals.push_back(n);
    m.uv.emplace_back(0.5f, 0.5f);
    for (int i = 0; i <= segments; ++i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        m.vertices.emplace_back(std::cos(a) * r, y, std::sin(a) * r);
        m.normals.push_back(n);
        m.uv.emplace_back(0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f);
    }
    // Rim angles grow from +X towards +Z, which is counter-clockwise seen from above, so the
    // upward cap swaps a and b to stay clockwise from its front.
    for (int i = 0; i < segments; ++i) {
        int a = center + 1 + i, b = center + 2 + i;
        if (up) m.triangles.insert(m.triangles.end(), {center, b, a});
        else m.triangles.insert(m.triangles.end(), {center, a, b});
    }
}

}  // namespace

// The bounds and version are not among the fields, as OnLoaded derives the bounds from the
// vertices.
void Mesh::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("vertices", vertices)("normals", normals)("uv", uv)("triangles", triangles)("blendShapes", blendShapes);
}

// Validation comes first because the later steps work on the triangles it may drop. A file without
// normals has a count that differs from its vertices, so they are computed here, whereas texture
// coordinates may stay empty.
void Mesh::OnLoaded() {
    std::string problem = Validate();
    if (!problem.empty()) {
        Debug::LogError("Mesh '" + name() + "': " + problem + "; its triangles are dropped");
        triangles.clear();
    }
    if (normals.size() != vertices.size()) RecalculateNormals();
    if (!uv.empty() && uv.size() != vertices.size()) uv.clear();
    RecalculateBounds();
}

// Returns the first problem found. Indices must lie in 0 to vertexCount() - 1, so index 8 in a
// mesh of 8 vertices is refused. Empty normals or texture coordinates count as absent and pass.
std::string Mesh::Validate() const {
    if (triangles.size() % 3 != 0) return "the triangle list is not a multiple of three";
    for (int i : triangles)
        if (i < 0 || i >= vertexCount()) return "a triangle names vertex " + std::to_string(i) + " of " + std::to_string(vertexCount());
    if (!normals.empty() && normals.size() != vertices.size()) return "normals do not match the vertices";
    if (!uv.empty() && uv.size() != vertices.size()) return "texture coordinates do not match the vertices";
    return "";
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh that
    // lies away from it.
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& p : vertices) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    _bounds.SetMinMax(lo, hi);
    ++_version;
}

// Sums the face normals at each vertex, then normalizes. The cross product is left at its full
// length, twice the triangle's area, so large triangles weigh more. Only faces sharing an index
// are blended; vertices duplicated at the same position keep a hard edge.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // This can be called on arrays that have not been through Validate, so a triangle with a
        // bad index is skipped instead of reading outside the vertices.
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount() || b >= vertexCount() || c >= vertexCount()) continue;
        Vector3 n = Vector3::Cross(vertices[static_cast<size_t>(b)] - vertices[static_cast<size_t>(a)],
                                   vertices[static_cast<size_t>(c)] - vertices[static_cast<size_t>(a)]);
        for (int i : {a, b, c}) normals[static_cast<size_t>(i)] += n;
    }
    // A vertex that no triangle uses, or whose faces cancel out, has a zero sum with no direction
    // and gets up instead.
    for (Vector3& n : normals) n = n.sqrMagnitude() > 0.0f ? n.normalized() : Vector3::up();
    ++_version;
}

// Empties the geometry but leaves the name and the blend shape names in place.
void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    triangles.clear();
    _bounds = Bounds();
    ++_version;
}

// Compares exact text, and the first match wins if a name occurs twice.
int Mesh::GetBlendShapeIndex(std::string_view shape) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i] == shape) return static_cast<int>(i);
    return -1;
}

// The mesh is handed to Resources before it is returned, so callers must not delete it.
Mesh* Mesh::Create(std::string name) {
    auto* m = new Mesh();
    m->SetName(std::move(name));
    Resources::Adopt(m);
    return m;
}

Mesh* Mesh::CreateCube(float size) {
    Mesh* m = Create("Cube");
    const float h = size * 0.5f;
    // Each face: its normal and two axes spanning it, chosen so the corners run clockwise seen from outside.
    struct Face {
        Vector3 n, u, v;
    };
    const Face faces[] = {
        {Vector3::back(), Vector3::right(), Vector3::up()},     {Vector3::forward(), Vector3::left(), Vector3::up()},
        {Vector3::left(), Vector3::back(), Vector3::up()},      {Vector3::right(), Vector3::forward(), Vector3::up()},
        {Vector3::up(), Vector3::right(), Vector3::forward()},  {Vector3::down(), Vector3::right(), Vector3::back()},
    };
    // n ± u ± v are the corners of a cube with side 2, which h scales to size. For size 1 the back
    // face starts at (-1, -1, -1) * 0.5 = (-0.5, -0.5, -0.5). Each face adds four vertices of its
    // own, 24 in all, so that edges stay sharp and every face shows the full texture.
    for (const Face& f : faces) {
        int base = m->vertexCount();
        const Vector3 corners[] = {f.n - f.u - f.v, f.n - f.u + f.v, f.n + f.u + f.v, f.n + f.u - f.v};
        const Vector2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            m->vertices.push_back(corners[i] * h);
            m->normals.push_back(f.n);
            m->uv.push_back(uvs[i]);
        }
        Quad(m->triangles, base, base + 1, base + 2, base + 3);
    }
    m->RecalculateBounds();
    return m;
}

// Stacks latitude + 1 rings from the bottom pole to the top, the order JoinRings needs. Fewer than
// 3 segments around or 2 bands up would enclose no volume, so both are raised to those minimums.
Mesh* Mesh::CreateSphere(float radius, int longitude, int latitude) {
    Mesh* m = Create("Sphere");
    longitude = std::max(longitude, 3);
    latitude = std::max(latitude, 2);
    for (int j = 0; j <= latitude; ++j) {
        float polar = Mathf::PI * static_cast<float>(j) / static_cast<float>(latitude);  // 0 at the bottom
        float y = -std::cos(polar), r = std::sin(polar);
        for (int i = 0; i <= longitude; ++i) {
            float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(longitude);
            Vector3 n(std::cos(a) * r, y, std::sin(a) * r);
            m->vertices.push_back(n * radius);
            m->normals.push_back(n);
            m->uv.emplace_back(static_cast<float>(i) / static_cast<float>(longitude), static_cast<float>(j) / static_cast<float>(latitude));
        }
    }
    JoinRings(*m, longitude, 0, latitude + 1);
    // The quads at the poles collapse to triangles; drop the degenerate halves.
    std::vector<int> kept;
    // In a quad touching a pole, one of the two triangles has two corners at the pole and no area.
    // The default 24 by 16 sphere keeps 720 of its 768 triangles. The test uses a small tolerance
    // because the sine of a float pi is not exactly zero.
    for (size_t t = 0; t + 2 < m->triangles.size(); t += 3) {
        const Vector3& a = m->vertices[static_cast<size_t>(m->triangles[t])];
        const Vector3& b = m->vertices[static_cast<size_t>(m->triangles[t + 1])];
        const Vector3& c = m->vertices[static_cast<size_t>(m->triangles[t + 2])];
        if (Vector3::Cross(b - a, c - a).sqrMagnitude() > 1e-12f) kept.insert(kept.end(), {m->triangles[t], m->triangles[t + 1], m->triangles[t + 2]});
    }
    m->triangles = std::move(kept);
    m->RecalculateBounds();
    return m;
}

// The side rings go in first, bottom then top, because JoinRings counts rings from vertex 0. The
// caps append their own vertices after them.
Mesh* Mesh::CreateCylinder(float radius, float height, int segments) {
    Mesh* m = Create("Cylinder");
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    Ring(*m, segments, -h, radius, Vector3::zero(), 0.0f, true);
    Ring(*m, segments, h, radius, Vector3::zero(), 1.0f, true);
    JoinRings(*m, segments, 0, 2);
    Cap(*m, segments, h, radius, true);
    Cap(*m, segments, -h, radius, false);
    m->RecalculateBounds();
    return m;
}

Mesh* Mesh::CreateCapsule(float radius, float height, int segments) {
    Mesh* m = Create("Capsule");
    segments = std::max(segments, 3);
    const int rings = std::max(segments / 4, 2);  // per hemisphere
    // The height includes both round ends, so half is the distance from the middle to each
    // hemisphere's centre: 2 * 0.5 - 0.5 = 0.5 by default. A height below the diameter gives 0 and
    // the shape becomes a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    int ringCount = 0;
    // Bottom hemisphere from the pole up, then the top one up to its pole.
    for (int hemi = 0; hemi < 2; ++hemi) {
        for (int j = 0; j <= rings; ++j) {
            float t = static_cast<float>(j) / static_cast<float>(rings);
            float polar = hemi == 0 ? t * Mathf::PI * 0.5f : Mathf::PI * 0.5f + t * Mathf::PI * 0.5f;
            float y = -std::cos(polar), r = std::sin(polar);
            float centerY = hemi == 0 ? -half : half;
            for (int i = 0; i <= segments; ++i) {
                float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
                Vector3 n(std::cos(a) * r, y, std::sin(a) * r);
                m->vertices.push_back(n * radius + Vector3(0.0f, centerY, 0.0f));
                m->normals.push_back(n);
                // v follows the height rather than the ring number, so the texture is not squeezed
                // into the ends. By default the two equators land at v = 0.25 and 0.75. The lower
                // limit on the divisor avoids dividing by zero.
                m->uv.emplace_back(static_cast<float>(i) / static_cast<float>(segments),
                                   (centerY + n.y * radius + height * 0.5f) / std::max(height, 1e-6f));
            }
            ++ringCount;
        }
    }
    // The equator appears twice, once per hemisphere, and the quads between those two rings form
    // the straight wall. When half is 0 they have no area and the filter below removes them with
    // the pole triangles.
    JoinRings(*m, segments, 0, ringCount);
    std::vector<int> kept;
    for (size_t t = 0; t + 2 < m->triangles.size(); t += 3) {
        const Vector3& a = m->vertices[static_cast<size_t>(m->triangles[t])];
        const Vector3& b = m->vertices[static_cast<size_t>(m->triangles[t + 1])];
        const Vector3& c = m->vertices[static_cast<size_t>(m->triangles[t + 2])];
        if (Vector3::Cross(b - a, c - a).sqrMagnitude() > 1e-12f) kept.insert(kept.end(), {m->triangles[t], m->triangles[t + 1], m->triangles[t + 2]});
    }
    m->triangles = std::move(kept);
    m->RecalculateBounds();
    return m;
}

// Neighbouring squares share vertices, which is fine as all normals point up. Ten subdivisions
// give 11 * 11 = 121 vertices and 200 triangles.
Mesh* Mesh::CreatePlane(float width, float depth, int subdivisions) {
    Mesh* m = Create("Plane");
    subdivisions = std::max(subdivisions, 1);
    const int w = subdivisions + 1;
    for (int j = 0; j < w; ++j) {
        for (int i = 0; i < w; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(subdivisions);
            float v = static_cast<float>(j) / static_cast<float>(subdivisions);
            m->vertices.emplace_back((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth);
            m->normals.push_back(Vector3::up());
            m->uv.emplace_back(u, v);
        }
    }
    for (int j = 0; j < subdivisions; ++j)
        for (int i = 0; i < subdivisions; ++i) {
            int a = j * w + i;
            Quad(m->triangles, a, a + w, a + w + 1, a + 1);
        }
    m->RecalculateBounds();
    return m;
}

Mesh* Mesh::CreateQuad(float width, float height) {
    Mesh* m = Create("Quad");
    const float x = width * 0.5f, y = height * 0.5f;
    m->vertices = {{-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}};
    m->normals.assign(4, Vector3::back());
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Quad(m->triangles, 0, 1, 2, 3);
    m->RecalculateBounds();
    return m;
}

// Matches by pointer, so a copy of a shared sphere gets null, as does a coarse mesh passed back
// in. A null mesh returns without building anything.
Mesh* Mesh::CoarseVersionOf(const Mesh* mesh) {
    static RunStatic<std::array<Ref<Mesh>, 3>> cache;
    const PrimitiveType round[3] = {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder};
    for (size_t i = 0; i < 3; ++i) {
        if (!mesh || mesh != GetPrimitive(round[i])) continue;
        Ref<Mesh>& slot = cache.value[i];
        if (!slot) {
            // The slot number follows the order of round above. Sizes repeat the default arguments
            // of the full shapes with half their segments, so a change to those defaults must be
            // made here too.
            slot = i == 0 ? CreateSphere(0.5f, 12, 8) : i == 1 ? CreateCapsule(0.5f, 2.0f, 12) : CreateCylinder(0.5f, 2.0f, 12);
        }
        return slot.get();
    }
    return nullptr;
}

// The enum value indexes the cache directly, so a new shape needs a larger array as well as a case
// below. Everyone receives the same mesh, and changing it changes every object that uses it.
Mesh* Mesh::GetPrimitive(PrimitiveType type) {
    static RunStatic<std::array<Ref<Mesh>, 6>> cache;
    Ref<Mesh>& slot = cache.value[static_cast<size_t>(type)];
    if (slot) return slot.get();
    switch (type) {
        case PrimitiveType::Sphere: slot = CreateSphere(); break;
        case PrimitiveType::Capsule: slot = CreateCapsule(); break;
        case PrimitiveType::Cylinder: slot = CreateCylinder(); break;
        case PrimitiveType::Cube: slot = CreateCube(); break;
        case PrimitiveType::Plane: slot = CreatePlane(); break;
        case PrimitiveType::Quad: slot = CreateQuad(); break;
    }
    return slot.get();
}

}  // namespace engine
