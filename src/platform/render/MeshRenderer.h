#pragma once

#include "platform/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on its object.
class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
};

}  // namespace engine
