/*
 * Simulates a particle effect by bookkeeping alone: a live particle is just its birth time on the
 * system's own clock, _age. Play, Stop and Pause mostly set flags, which Simulate reads on each
 * step to advance the clock, expire old particles and emit new ones. Enabling registers the system
 * with the current RenderSystem, and disabling clears and unregisters it.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderSystem.h"

namespace engine {

ENGINE_REGISTER(ParticleSystem);

void ParticleSystem::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("duration", duration)("loop", loop)("playOnAwake", playOnAwake)("startLifetime", startLifetime);
    v("startSpeed", startSpeed)("startSize", startSize)("startColor", startColor)("emissionRate", emissionRate);
    v("bursts", bursts)("maxParticles", maxParticles)("simulationSpeed", simulationSpeed);
    v("useUnscaledTime", useUnscaledTime);
}

// The body is visible only in this file, so its callers have to stay here.
template <class F>
void ParticleSystem::ForTree(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // A paused system resumes where it was, without restarting its cycle. A new start leaves
        // _age alone, because the births of particles still alive are measured against it.
        if (p._paused) {
            p._paused = false;
            return;
        }
        if (p._playing && p._emitting) return;
        p._playing = true;
        p._emitting = true;
        p._cycleTime = 0.0;
        p._emitCarry = 0.0;
        // Bursts at the very start of the cycle go out at once.
        for (const Burst& b : p.bursts)
            if (b.time <= 0.0f) p.Spawn(b.count, p._age);
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& p) {
        p._playing = false;
        p._emitting = false;
        p._paused = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p._births.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // An idle system is not paused, otherwise the next Play would merely lift the pause and
        // emit nothing.
        if (p._playing || !p._births.empty()) p._paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p._births.clear(); });
}

void ParticleSystem::Emit(int count) { Spawn(count, _age); }

// Adds only what fits: with 995 of 1000 alive, a burst of 10 adds 5. Births must be added in
// rising order, since Simulate removes expired ones from the front.
void ParticleSystem::Spawn(int count, double at) {
    int room = std::max(maxParticles, 0) - static_cast<int>(_births.size());
    for (int i = 0; i < std::min(count, room); ++i) _births.push_back(at);
}

int ParticleSystem::particleCount() const { return static_cast<int>(_births.size()); }

void ParticleSystem::Simulate(double dt) {
    if (_paused) return;
    dt *= std::max(simulationSpeed, 0.0f);
    _age += dt;
    // Particles older than their lifetime are gone (births are in order).
    auto firstAlive = std::find_if(_births.begin(), _births.end(), [&](double b) { return _age - b < startLifetime; });
    _births.erase(_births.begin(), firstAlive);

    if (_playing && _emitting) {
        double previous = _cycleTime;
        _cycleTime += dt;
        // The carry keeps fractions between frames: at 10 per second and 0.016 s steps it gains
        // 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
        _emitCarry += std::max(emissionRate, 0.0f) * dt;
        int due = static_cast<int>(std::floor(_emitCarry));
        _emitCarry -= due;
        Spawn(due, _age);
        // Excluding the previous time and including the new one keeps a burst on a frame boundary
        // from firing twice.
        for (const Burst& b : bursts)
            if (b.time > previous && b.time <= _cycleTime) Spawn(b.count, _age);
        if (_cycleTime >= duration) {
            if (loop && duration > 0.0f) {
                // Going from 4.99 to 5.01 in a 5 s cycle wraps to 0.01, and bursts due by then,
                // including those at 0, fire for the new cycle.
                _cycleTime = std::fmod(_cycleTime, static_cast<double>(duration));
                for (const Burst& b : bursts)
                    if (b.time <= _cycleTime) Spawn(b.count, _age);
            } else {
                _cycleTime = duration;
                _emitting = false;
            }
        }
    }
    // A finished effect stops by itself once its last particle is gone.
    if (_playing && !_emitting && _births.empty()) _playing = false;
}

void ParticleSystem::EngineEnable() {
    if (RenderSystem* s = RenderSystem::current()) s->Register(this);
    // Starts only this system, as those below it run their own EngineEnable.
    if (playOnAwake) Play(false);
}

void ParticleSystem::EngineDisable() {
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    if (RenderSystem* s = RenderSystem::current()) s->Unregister(this);
}

}  // namespace engine
