#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Enum.h"
#include "platform/math/Color.h"

namespace engine {

ENGINE_ENUM(ParticleSystemStopBehavior, int, StopEmittingAndClear = 0, StopEmitting = 1)

// A particle effect (spray, smoke, sparks). The engine keeps how many particles live and for
// how long it emits; the renderer draws them.
class ParticleSystem : public Component {
public:
    struct Burst {
        float time = 0.0f;   // seconds into the cycle
        int count = 10;
        void Fields(FieldVisitor& v) { v("time", time)("count", count); }
    };

    float duration = 5.0f;           // seconds of one emission cycle
    bool loop = true;                // emits again after each cycle
    bool playOnAwake = true;         // plays when its object becomes active
    float startLifetime = 5.0f;      // seconds each particle lives
    float startSpeed = 5.0f;         // world units per second
    float startSize = 1.0f;          // world units
    Color startColor = Color::white();
    float emissionRate = 10.0f;      // particles per second
    std::vector<Burst> bursts;       // extra particles at fixed times of each cycle
    int maxParticles = 1000;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;

    void Fields(FieldVisitor& v) override;

    // Starts (or resumes) emitting, for this system and, when asked, those below it.
    void Play(bool withChildren = true);
    // Stops emitting; the live particles fade on their own unless cleared.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes the live particles.
    void Clear(bool withChildren = true);
    // Emits `count` particles at once.
    void Emit(int count);

    // Emitting, or stopped with particles still alive.
    bool isPlaying() const { return _playing && !_paused; }
    bool isEmitting() const { return _playing && !_paused && _emitting; }
    bool isPaused() const { return _paused; }
    bool isStopped() const { return !_playing && !_paused && particleCount() == 0; }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(_cycleTime); }
    int particleCount() const;

    // Engine side: moves the effect on by a frame.
    void Simulate(double dt);
    int systemIndex = -1;

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    template <class F>
    void ForTree(bool withChildren, F f);
    void Spawn(int count, double at);

    bool _playing = false;
    bool _paused = false;
    bool _emitting = false;
    double _age = 0.0;          // seconds since Play
    double _cycleTime = 0.0;
    double _emitCarry = 0.0;    // fraction of a particle owed by the rate
    std::vector<double> _births;  // birth ages of live particles, oldest first
};

}  // namespace engine
