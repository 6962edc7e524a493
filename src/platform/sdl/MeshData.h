#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

// Triangles on the CPU, as the GL mesh path takes them. Front faces wind clockwise as seen
// from outside (the engine's left-handed convention).
struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;   // one per position
    std::vector<Vector2> uvs;       // one per position (may be empty)
    std::vector<uint32_t> indices;  // three per triangle

    // A cube of edge 1 centred on the origin, four vertices per face.
    static MeshData Cube();
    // A square of edge 1 in the XY plane facing -z (towards a default camera), centred on the origin.
    static MeshData Quad();
};

}  // namespace engine
