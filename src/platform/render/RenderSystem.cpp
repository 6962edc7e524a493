/*
 * Keeps the lists of what is to be drawn and steps the particle effects. Renderers find the system
 * through current(), which is the instance constructed last, and add or remove themselves there.
 * AfterUpdate advances the effects by the frame's time, and Render hands the whole system to the
 * backend. Material copies made by Renderer::InstanceAt arrive through TrackInstance, and those
 * that no renderer holds are destroyed after a scene load.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {
RenderSystem* s_current = nullptr;
}

ENGINE_REGISTER_SYSTEM(RenderSystem, 400);

RenderSystem::RenderSystem() { s_current = this; }

RenderSystem::~RenderSystem() {
    // A newer instance may have replaced this one as current, and its pointer must stay.
    if (s_current == this) s_current = nullptr;
}

RenderSystem* RenderSystem::current() { return s_current; }

void RenderSystem::Register(Renderer* r) {
    if (std::find(_renderers.begin(), _renderers.end(), r) == _renderers.end()) _renderers.push_back(r);
}

void RenderSystem::Unregister(Renderer* r) { std::erase(_renderers, r); }

void RenderSystem::Register(ParticleSystem* p) {
    if (p->systemIndex >= 0) return;
    p->systemIndex = static_cast<int>(_particles.size());
    _particles.push_back(p);
}

void RenderSystem::Unregister(ParticleSystem* p) {
    int i = p->systemIndex;
    if (i < 0 || i >= static_cast<int>(_particles.size()) || _particles[static_cast<size_t>(i)] != p) return;
    // The last effect fills the gap, so no others shift: with four effects, removing index 1 moves
    // the one at 3 to 1. When p is itself the last, the next line rewrites its own index, so -1
    // has to be set after that.
    _particles[static_cast<size_t>(i)] = _particles.back();
    _particles[static_cast<size_t>(i)]->systemIndex = i;
    _particles.pop_back();
    p->systemIndex = -1;
}

void RenderSystem::AfterUpdate() {
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    for (ParticleSystem* p : _particles) p->Simulate(p->useUnscaledTime ? unscaled : scaled);
}

void RenderSystem::Render() {
    if (_backend) Lifecycle::Guard(nullptr, "Render", [this] { _backend->Draw(*this); });
}

void RenderSystem::BeforeSceneUnload() { RenderSettings::Reset(); }

void RenderSystem::AfterSceneLoad() { ReleaseUnusedInstances(); }

void RenderSystem::TrackInstance(Material* m) { _instances.emplace_back(m); }

int RenderSystem::ReleaseUnusedInstances() {
    std::erase_if(_instances, [](const Ref<Material>& m) { return !m; });
    if (_instances.empty()) return 0;
    std::unordered_set<const Material*> used;
    // Components are searched instead of _renderers, because EngineDisable takes a renderer off
    // that list while it still holds its materials.
    Object::ForEachComponent(true, [&](Component* c) {
        if (auto* r = dynamic_cast<Renderer*>(c))
            for (const Ref<Material>& m : r->sharedMaterials())
                if (m) used.insert(m.get());
        return true;
    });
    int released = 0;
    for (Ref<Material>& m : _instances) {
        if (m && !used.count(m.get())) {
            Object::DestroyImmediate(m.get());
            ++released;
        }
    }
    std::erase_if(_instances, [](const Ref<Material>& m) { return !m; });
    return released;
}

}  // namespace engine
