#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace engine {

class Material;
class ParticleSystem;
class Renderer;
class RenderSystem;

// What draws the frame (the OpenGL backend); headless runs have none.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(RenderSystem& scene) = 0;
};

// The rendering model of the loaded scenes: renderers, particle effects and material copies.
class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;
    static RenderSystem* current();

    void AfterUpdate() override;
    void Render() override;
    void BeforeSceneUnload() override;
    void AfterSceneLoad() override;

    // The backend that draws; null to draw nothing.
    void SetBackend(RenderBackend* backend) { _backend = backend; }
    RenderBackend* backend() const { return _backend; }

    const std::vector<Renderer*>& renderers() const { return _renderers; }
    void Register(Renderer* r);
    void Unregister(Renderer* r);
    void Register(ParticleSystem* p);
    void Unregister(ParticleSystem* p);
    // A renderer made its own copy of a material.
    void TrackInstance(Material* m);
    // Frees material copies that no renderer uses any more; returns how many.
    int ReleaseUnusedInstances();

private:
    RenderBackend* _backend = nullptr;
    std::vector<Renderer*> _renderers;
    std::vector<ParticleSystem*> _particles;
    std::vector<Ref<Material>> _instances;
};

}  // namespace engine
