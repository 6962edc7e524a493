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
// (outlines for _Thickness > 0), 3D text labels and particle effects as billboards. What a
// camera does not see is skipped; opaque surfaces go near to far, transparent ones far to near.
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
    // Mesh draws of the last frame left out because no camera saw them.
    int culled() const { return _culled; }

private:
    template <class T>
    struct Cached {
        std::unique_ptr<T> gpu;
        uint32_t version = 0;
        uint32_t seen = 0;  // frame it was last used
    };

    // A mesh pass to draw through the current camera.
    struct Item {
        const GlMesh* mesh;
        Matrix4x4 model;
        GlMaterial material;
        Bounds bounds;   // in the world
        float nearest;   // squared distance from the camera to the bounds
        float distance;  // squared distance from the camera to the object
        int order;       // sorting order
        int step = 0;    // how far away, in steps of kOrderStep (opaque)
        GlRenderer::LightPick lights;  // the lights it takes (opaque)
    };

    void GatherLights();
    void DrawCamera(const Camera& camera, RenderSystem& scene);
    void DrawTexts(const Camera& camera);
    // How many screen pixels `worldSize` units span `distance` in front of this camera (0 at
    // or behind it).
    float ShownPixels(const Camera& camera, float worldSize, float distance) const;
    // About how many screen pixels the radius of a world box spans from this camera, its
    // nearest point `sqrDistance` squared away.
    float ShownRadius(const Camera& camera, const Bounds& world, float sqrDistance) const;
    // Round primitives shown with a smaller radius than this draw their coarse version.
    static constexpr float kCoarseBelowPixels = 24.0f;
    // Opaque draws go near to far in steps this long (world units).
    static constexpr float kOrderStep = 2.0f;
    // How many screen pixels a label's line of `worldHeight` units spans from this camera.
    float ShownTextHeight(const Camera& camera, const Transform& label, float worldHeight) const;
    void DrawParticles(const Camera& camera);
    GlEnvironment Environment() const;
    void ForgetUnused();

    GlRenderer& _renderer;
    FontLibrary& _fonts;
    int _width = 1280, _height = 720;
    int _draws = 0;
    int _culled = 0;
    uint32_t _frame = 0;
    // The depth pass before the lit one pays where opaque surfaces cover each other often:
    // measured now and then on the first camera (how many times its opaque draws cover its
    // pixels), switched on above kPrepassAbove and off again below kPrepassBelow.
    bool _prepass = false;
    int _coverPixels = 0;  // pixels of the view the last count was taken in
    static constexpr uint32_t kCoverEveryFrames = 30;
    static constexpr float kPrepassAbove = 1.2f;
    static constexpr float kPrepassBelow = 1.1f;
    std::unordered_map<uint64_t, Cached<GlMesh>> _meshes;        // by instance id
    std::unordered_map<uint64_t, Cached<GlTexture>> _textures;   // by instance id
    // Kept from frame to frame so that a frame allocates nothing.
    std::vector<const Camera*> _cameras;
    std::vector<GlLight> _lights;
    std::vector<Item> _opaque, _transparent;
};

}  // namespace engine
