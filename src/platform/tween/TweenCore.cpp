/*
 * Moves tweens along their time line and writes the resulting values. Advance spends frame time on
 * the delay and hands the rest to Goto, which runs Startup once, settles the loops passed, and
 * sends the eased fraction to Apply. Rotations, shakes and sequences differ in their Startup and
 * Apply; a sequence's Apply calls Goto on its children, so nested tweens follow the same path.
 * Callbacks and setters may kill the tween midway, which is why the killed flag is tested
 * repeatedly between steps.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Lifecycle.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"

namespace engine::detail {

namespace {

// Frame times are floats; a tween that is due within this is done.
constexpr double kTimeSlack = 1e-5;

}  // namespace

// ---- TweenCore ----

double TweenCore::fullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * loops;
}

void TweenCore::Advance(double dt) {
    if (killed || complete || !playing) return;
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed + kTimeSlack < delay) return;
        // The part of the frame beyond the delay is played at once: delay 0.2, waited 0.19, dt
        // 0.03 leaves 0.02. The slack can end the wait slightly early, so the difference is held
        // at zero or above.
        dt = std::max(0.0, delayElapsed - delay);
        delayElapsed = delay;
    }
    Goto(position + dt);
}

void TweenCore::Goto(double pos, bool fireCallbacks) {
    if (killed) return;
    if (!started) {
        started = true;
        Startup();
        if (killed) return;
        if (fireCallbacks) Fire(onStart, "OnStart");
        if (killed) return;
    }
    double total = fullDuration();
    if (pos < 0.0) pos = 0.0;
    bool done = loops >= 0 && pos + kTimeSlack >= total;
    if (complete) {
        // A sequence that rewinds brings its finished children back.
        if (done) return;
        complete = false;
    }
    if (done) pos = total;
    position = pos;

    int loop = 0;
    double fraction = 1.0;
    if (duration > 0.0f) {
        // With duration 0.5 and pos 1.2 this gives loop 2 and fraction 0.4. At the exact end of
        // three loops, 1.5 would give loop 3, so a finished tween is put back on loop 2 at
        // fraction 1.
        loop = static_cast<int>(std::floor(pos / duration));
        fraction = (pos - loop * static_cast<double>(duration)) / duration;
        if (done) {
            loop = std::max(loops - 1, 0);
            fraction = 1.0;
        }
    } else if (done) {
        loop = std::max(loops - 1, 0);
    }

    // Loops passed since the last move: each ends on its end value first.
    while (completedLoops < loop) {
        bool wasBackwards = loopType == LoopType::Yoyo && completedLoops % 2 == 1;
        Apply(wasBackwards ? 0.0f : 1.0f, completedLoops);
        if (killed) return;
        ++completedLoops;
        if (fireCallbacks) Fire(onStepComplete, "OnStepComplete");
        if (killed) return;
        // Children and fired callbacks must be reset before the next loop is applied, or the
        // sequence's callbacks would stay silent in it.
        if (isSequence()) Rewind();
    }

    bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    // The fraction is flipped before easing, so a backward yoyo loop retraces the same curve in
    // reverse.
    float f = static_cast<float>(backwards ? 1.0 - fraction : fraction);
    Apply(Easing::Evaluate(ease, f, overshoot), loop);
    if (killed) return;
    if (fireCallbacks) Fire(onUpdate, "OnUpdate");
    if (killed || !done) return;

    complete = true;
    completedLoops = std::max(loops, 1);
    if (fireCallbacks) {
        Fire(onStepComplete, "OnStepComplete");
        Fire(onComplete, "OnComplete");
    }
    // Finished tweens go; a sequence keeps its children until it ends itself.
    if (!inSequence) Kill();
}

void TweenCore::Complete() {
    if (killed || complete) return;
    // An endless tween has no finite end, so it is cut off after the current loop: with 3 loops
    // completed, loops becomes 4.
    if (loops < 0) loops = completedLoops + 1;
    Goto(fullDuration());
}

void TweenCore::Kill() {
    if (killed) return;
    // Set before the callback runs, so a Kill made from inside OnKill returns at once.
    killed = true;
    Fire(onKill, "OnKill");
}

// Startup is not run again, so a started tween replays from the start value it first captured. The
// delay is waited out again.
void TweenCore::Restart() {
    if (killed) return;
    if (started) {
        completedLoops = 0;
        Rewind();
        Goto(0.0, false);
    }
    position = 0.0;
    delayElapsed = 0.0;
    complete = false;
    playing = true;
}

void TweenCore::Fire(const std::function<void()>& callback, const char* what) {
    if (!callback) return;
    std::function<void()> copy = callback;  // the callback may replace itself
    Lifecycle::Guard(target.get(), what, copy);
}

// ---- rotations ----

void RotationCore::Startup() {
    _start = getter();
    if (lookFrom) {
        const Vector3 dir = lookPoint - lookFrom->position();
        // A look point practically at the object's own position gives no direction, so the current
        // rotation is kept.
        endRotation = dir.sqrMagnitude() < 1e-12f ? lookFrom->rotation() : Quaternion::LookRotation(dir, lookUp);
    }
    if (byEuler || relative) {
        _startEuler = _start.eulerAngles();
        Vector3 end = relative ? _startEuler + endEuler : endEuler;
        // A plain difference of angles, so a start of 10 and an end of 350 turns through 340
        // degrees, and turns beyond 360 are possible.
        _eulerChange = end - _startEuler;
        byEuler = true;
    }
}

void RotationCore::Apply(float t, int loop) {
    (void)loop;
    if (byEuler) setter(Quaternion::Euler(_startEuler + _eulerChange * t));
    else setter(Quaternion::SlerpUnclamped(_start, endRotation, t));
}

// ---- shakes and punches ----

void VibrateCore::Startup() {
    _start = getter();
    _offsets = makeOffsets ? makeOffsets() : std::vector<Vector3>{};
}

void VibrateCore::Apply(float t, int loop) {
    (void)loop;
    Vector3 v = _start;
    if (_offsets.size() >= 2) {
        int segments = static_cast<int>(_offsets.size()) - 1;
        // Clamped because an overshooting ease can leave 0 to 1 and would index outside the
        // offsets. With 11 offsets, t 0.25 gives x 2.5, halfway between offsets 2 and 3; at t 1
        // the index stays at 9 so that i + 1 is still valid.
        float x = Mathf::Clamp01(t) * segments;
        int i = std::min(static_cast<int>(x), segments - 1);
        v = _start + Vector3::LerpUnclamped(_offsets[i], _offsets[i + 1], x - i);
    }
    if (snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    setter(v);
}

std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    int count = std::max(2, static_cast<int>(vibrato * duration));
    randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    // The first and last entries are left untouched, so the motion begins and ends at rest.
    // Vibrato 10 over 0.5 seconds gives count 5: six points, four of them kicks.
    std::vector<Vector3> out(static_cast<size_t>(count) + 1);
    Vector3 dir = Random::onUnitSphere();
    for (int i = 1; i < count; ++i) {
        if (i > 1) {
            // Each kick goes roughly back the other way, turned by up to `randomness` degrees.
            Vector3 axis = Vector3::Cross(dir, Random::onUnitSphere());
            // Nearly parallel vectors have no usable cross product; the last fallback covers a
            // direction that itself lies along up.
            if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(dir, Vector3::up());
            if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::right();
            dir = Quaternion::AngleAxis(Random::Range(-randomness, randomness), axis.normalized()) * (-dir);
        }
        float decay = fadeOut ? static_cast<float>(count - i) / static_cast<float>(count - 1) : 1.0f;
        out[static_cast<size_t>(i)] = Vector3::Scale(dir, strength) * decay;
    }
    return out;
}

std::vector<Vector3> PunchOffsets(float duration, Vector3 punch, int vibrato, float elasticity) {
    int count = std::max(2, static_cast<int>(vibrato * duration));
    elasticity = Mathf::Clamp01(elasticity);
    std::vector<Vector3> out(static_cast<size_t>(count) + 1);
    for (int i = 1; i < count; ++i) {
        float decay = static_cast<float>(count - i) / static_cast<float>(count - 1);
        // Odd points go along the punch, even ones against it, scaled by elasticity. Count 5 and
        // elasticity 0.5 give factors 1, -0.375, 0.5 and -0.125; elasticity 0 never swings past
        // the start.
        out[static_cast<size_t>(i)] = i % 2 == 1 ? punch * decay : punch * (-decay * elasticity);
    }
    return out;
}

// ---- sequences ----

void SequenceCore::Place(double time, std::shared_ptr<TweenCore> tween) {
    // An endless child counts as one loop, keeping the sequence's length finite. Placed at 1 with
    // delay 0.2 and two loops of 0.5, a child ends at 2.2.
    double length = tween->delay + static_cast<double>(tween->duration) * std::max(tween->loops, 1);
    items.push_back({time, std::move(tween), {}, false});
    duration = static_cast<float>(std::max<double>(duration, time + length));
}

void SequenceCore::PlaceCallback(double time, std::function<void()> callback) {
    items.push_back({time, nullptr, std::move(callback), false});
    duration = static_cast<float>(std::max<double>(duration, time));
}

void SequenceCore::Startup() {
    // Stable, so items sharing a start time keep the order in which they were added.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

void SequenceCore::Apply(float t, int loop) {
    double p = static_cast<double>(t) * duration;
    bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    // Items may be added by a callback; walk by index.
    for (size_t i = 0; i < items.size(); ++i) {
        if (killed) return;
        Item& item = items[i];
        if (item.callback) {
            // Callbacks run on forward passes only, once until Rewind clears the flag.
            if (!backwards && !item.fired && p + kTimeSlack >= item.start) {
                item.fired = true;
                // Copied because the callback may add items and reallocate the list, which would
                // leave item dangling; item is not used after the call.
                std::function<void()> cb = item.callback;
                Fire(cb, "sequence callback");
            }
            continue;
        }
        TweenCore& child = *item.tween;
        if (child.killed || !child.targetAlive()) continue;
        // Children are positioned directly rather than through Advance, so their own delay is
        // subtracted here: start 1, delay 0.2 and p 1.5 give 0.3.
        double local = p - item.start - child.delay;
        if (local < 0.0) {
            // Only a child that has already moved is put back; one not yet reached must not
            // capture its start value early.
            if (child.started && (child.position > 0.0 || child.complete)) child.Goto(0.0, false);
            continue;
        }
        child.Goto(local);
    }
}

void SequenceCore::Rewind() {
    bool restart = loopType != LoopType::Yoyo;
    // Walks backwards so that when several children drive the same value, the earliest one writes
    // its start value last. In yoyo mode only the callback flags are reset, since Apply walks the
    // children back itself.
    for (size_t i = items.size(); i-- > 0;) {
        Item& item = items[i];
        item.fired = false;
        if (!item.tween || !restart) continue;
        TweenCore& child = *item.tween;
        if (child.killed || !child.started || !child.targetAlive()) continue;
        child.completedLoops = 0;
        child.complete = false;
        child.Goto(0.0, false);
    }
}

}  // namespace engine::detail
