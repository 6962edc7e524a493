#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderSystem.h"
#include "platform/sdl/GlMesh.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/GlTexture.h"

namespace engine {

class Camera;
class FontLibrary;
class Material;
class Mesh;
class Texture2D;
class Transform;

// Draws the engine's rendering model with the GL renderer: every enabled camera in depth order
// (a later, deeper camera covers the ones before it), with its clear flags and culling mask,
// the scene's ambient light, fog, sky and lights; mesh renderers with all their materials
// (outlines for _Thickness > 0), 3D text labels and particle effects as billboards.
class SceneRenderer : public RenderBackend {
public:
    SceneRenderer(GlRenderer& renderer, FontLibrary& fonts) : _renderer(renderer), _fonts(fonts) {}

    // Draws the frame of the loaded scenes (the engine calls it in its render step).
    void Draw(RenderSystem& scene) override;
    // The drawable size in pixels.
    void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }

    // The GL copy of a mesh, uploaded again when the mesh changed; null for an empty mesh.
    const GlMesh* MeshFor(const Mesh& mesh);
    // The GL copy of a texture, uploaded again after Apply.
    const GlTexture* TextureFor(const Texture2D* texture);
    // How a material draws.
    GlMaterial MaterialFor(const Material& material);
    // Mesh draws of the last frame.
    int draws() const { return _draws; }

private:
    template <class T>
    struct Cached {
        std::unique_ptr<T> gpu;
        uint32_t version = 0;
        uint32_t seen = 0;  // frame it was last used
    };

    void DrawCamera(const Camera& camera, RenderSystem& scene);
    void DrawTexts(const Camera& camera);
    // How many screen pixels a label's line of `worldHeight` units spans from this camera.
    float ShownTextHeight(const Camera& camera, const Transform& label, float worldHeight) const;
    void DrawParticles(const Camera& camera);
    std::vector<GlLight> LightsFor(Vector3 cameraPosition) const;
    GlEnvironment Environment() const;
    void ForgetUnused();

    GlRenderer& _renderer;
    FontLibrary& _fonts;
    int _width = 1280, _height = 720;
    int _draws = 0;
    uint32_t _frame = 0;
    std::unordered_map<uint64_t, Cached<GlMesh>> _meshes;        // by instance id
    std::unordered_map<uint64_t, Cached<GlTexture>> _textures;   // by instance id
};

}  // namespace engine
