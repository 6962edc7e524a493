#pragma once

#include <string>

#include "platform/render/Mesh.h"

namespace engine {

class GameObject;

// Ready-made shapes.
class Primitive {
public:
    // A new object with a MeshFilter holding the shape and a MeshRenderer with a plain material.
    // It has no collider; add one if it should be hit.
    static GameObject* Create(PrimitiveType type, std::string name = "");
};

}  // namespace engine
