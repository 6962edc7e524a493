#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/Ease.h"

namespace engine {

class Transform;

// How a tween with several loops repeats.
ENGINE_ENUM(LoopType, int, Restart = 0, Yoyo = 1, Incremental = 2)

// How a rotation tween turns: the shortest way, or by the raw Euler difference (full turns).
ENGINE_ENUM(RotateMode, int, Fast = 0, FastBeyond360 = 1)

namespace detail {

// One running tween: timing, easing, loops and callbacks. Subclasses apply values.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // ---- settings ----
    float duration = 0.0f;             // seconds of one loop
    float delay = 0.0f;                // seconds before the first loop
    Ease ease = Ease::OutQuad;
    float overshoot = Easing::kDefaultOvershoot;
    int loops = 1;                     // -1: forever
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;      // runs on real time
    bool relative = false;             // the end value is an offset from the start value
    bool hasTarget = false;            // set: stops quietly when the target is destroyed
    Ref<Object> target;
    std::string id;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // ---- state ----
    int createdFrame = 0;
    double delayElapsed = 0.0;
    double position = 0.0;             // seconds played past the delay, all loops together
    int completedLoops = 0;
    bool started = false;              // start values taken
    bool playing = true;
    bool complete = false;
    bool killed = false;
    bool inSequence = false;           // owned and driven by a sequence

    bool active() const { return !killed && !complete; }
    bool targetAlive() const { return !hasTarget || static_cast<bool>(target); }
    // Seconds of all loops (infinite when looping forever).
    double fullDuration() const;

    // Advances by `dt` seconds: the delay first, then the loops.
    void Advance(double dt);
    // Moves to `pos` seconds past the delay, applying the value and firing callbacks.
    void Goto(double pos, bool fireCallbacks = true);
    // Jumps to the end and runs OnComplete (forever-looping tweens end their current loop).
    void Complete();
    // Stops for good; OnKill runs once.
    void Kill();
    // Back to the start, playing again.
    void Restart();

    // Takes the start values (once, when the tween first plays).
    virtual void Startup() {}
    // Applies the eased fraction `t` of loop number `loop`.
    virtual void Apply(float t, int loop) { (void)t; (void)loop; }
    // Sequences rewind their children before a new loop.
    virtual void Rewind() {}
    virtual bool isSequence() const { return false; }

protected:
    void Fire(const std::function<void()>& callback, const char* what);
};

// Value arithmetic the value tweens need.
inline float TweenLerp(float a, float change, float t) { return a + change * t; }
inline Vector2 TweenLerp(Vector2 a, Vector2 change, float t) { return a + change * t; }
inline Vector3 TweenLerp(Vector3 a, Vector3 change, float t) { return a + change * t; }
inline Color TweenLerp(Color a, Color change, float t) { return a + change * t; }

// A tween of one value read and written through a getter and a setter.
template <class T>
class ValueCore : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T endValue{};
    T startValue{};
    T change{};
    bool hasFrom = false;

    void Startup() override {
        if (!hasFrom) startValue = getter();
        if (relative) endValue = startValue + endValue;
        change = endValue - startValue;
    }
    void Apply(float t, int loop) override {
        T base = startValue;
        if (loopType == LoopType::Incremental && loop > 0) base = TweenLerp(startValue, change, static_cast<float>(loop));
        setter(TweenLerp(base, change, t));
    }
};

// Rotation tweens between quaternions (shortest way) or Euler angles (raw difference).
class RotationCore : public TweenCore {
public:
    std::function<Quaternion()> getter;
    std::function<void(Quaternion)> setter;
    // Look-at: the end faces `lookPoint` from where `lookFrom` stands when the tween starts.
    Transform* lookFrom = nullptr;
    Vector3 lookPoint;
    Vector3 lookUp;
    Quaternion endRotation;
    Vector3 endEuler;
    bool byEuler = false;

    void Startup() override;
    void Apply(float t, int loop) override;

private:
    Quaternion _start;
    Vector3 _startEuler;
    Vector3 _eulerChange;
};

// Shakes and punches: a value that visits a list of offsets from its start and ends on it.
class VibrateCore : public TweenCore {
public:
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    std::function<std::vector<Vector3>()> makeOffsets;  // at the start, so random draws happen then
    bool snapping = false;

    void Startup() override;
    void Apply(float t, int loop) override;

private:
    Vector3 _start;
    std::vector<Vector3> _offsets;  // first and last are zero
};

// A timeline of tweens and callbacks.
class SequenceCore : public TweenCore {
public:
    struct Item {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;   // or a callback
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> items;
    double lastAppendStart = 0.0;

    SequenceCore() { ease = Ease::Linear; }
    // Places `tween` at `time`, growing the sequence to hold it.
    void Place(double time, std::shared_ptr<TweenCore> tween);
    void PlaceCallback(double time, std::function<void()> callback);

    void Startup() override;
    void Apply(float t, int loop) override;
    void Rewind() override;
    bool isSequence() const override { return true; }
};

// Fills the pools the common tween cores come from with `count` blocks each, at load, so the
// first cycles of a level's tweens allocate nothing either.
void ReservePooledCores(int count);

// Offsets of a shake: `count` random directions whose strength fades out when asked.
std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut);
// Offsets of a punch: toward `punch`, then back past the start by `elasticity`, fading.
std::vector<Vector3> PunchOffsets(float duration, Vector3 punch, int vibrato, float elasticity);

}  // namespace detail
}  // namespace engine
