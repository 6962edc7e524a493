#pragma once

namespace engine {

class FontLibrary;
class GlRenderer;

// Draws the engine's scene through its cameras (in depth order), then its UI canvases.
class SceneRenderer {
public:
    // Draws the loaded scenes into the frame the renderer has begun.
    void Render(GlRenderer& renderer, FontLibrary& fonts);
};

}  // namespace engine
