/*
 * Builds tweens and sequences on pooled cores and controls them through handles. A factory fills a
 * core with what it reads, writes and aims for; Start then sets duration and target and passes it
 * to the current TweenSystem, while the returned handle keeps the same core. A null transform
 * gives an empty handle, on which the handle calls do nothing. Sequences adopt other tweens and
 * place them on a timeline, which can be changed only until the sequence starts. Getters and
 * setters for transforms hold raw pointers, so the transform must also be given to Start as the
 * target.
 */
#include "platform/tween/Tween.h"

#include <limits>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/PoolAllocator.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"

namespace engine {

namespace {

// The start value is not set here; only Float supplies one, together with hasFrom.
template <class T>
std::shared_ptr<detail::ValueCore<T>> MakeValue(std::function<T()> getter, std::function<void(T)> setter, T to) {
    auto core = MakePooled<detail::ValueCore<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = to;
    return core;
}

// The vector properties of a transform that tweens move.
enum class TransformVector : int { Position, LocalPosition, LocalScale };

Vector3 Read(Transform* t, TransformVector which) {
    switch (which) {
        case TransformVector::Position: return t->position();
        case TransformVector::LocalPosition: return t->localPosition();
        case TransformVector::LocalScale: return t->localScale();
    }
    // Needed for a value outside the enumerators; Write does nothing in that case.
    return Vector3::zero();
}

void Write(Transform* t, TransformVector which, Vector3 v) {
    switch (which) {
        case TransformVector::Position: t->SetPosition(v); break;
        case TransformVector::LocalPosition: t->SetLocalPosition(v); break;
        case TransformVector::LocalScale: t->SetLocalScale(v); break;
    }
}

// One axis of a transform's vector, the others left as they are at each step. The getter and
// setter hold only the transform, the property and the axis, which std::function keeps in
// place: an axis tween starts without allocating beyond its pooled core.
std::shared_ptr<detail::ValueCore<float>> MakeAxis(Transform* t, TransformVector which, int axis, float to) {
    return MakeValue<float>([t, which, axis] { return Read(t, which)[axis]; },
                            [t, which, axis](float v) {
                                // The vector is read afresh at each step, so MoveX and MoveY can
                                // run on one transform together. A vector remembered from the
                                // start would make each undo the other's axis.
                                Vector3 p = Read(t, which);
                                p[axis] = v;
                                Write(t, which, p);
                            },
                            to);
}

// This and the next five helpers capture the bare pointer and do not check it when called. They
// rely on the target recorded by Start for knowing whether the transform still exists.
std::function<Vector3()> WorldPosition(Transform* t) {
    return [t] { return t->position(); };
}
std::function<void(Vector3)> SetWorldPosition(Transform* t) {
    return [t](Vector3 v) { t->SetPosition(v); };
}
std::function<Vector3()> LocalPosition(Transform* t) {
    return [t] { return t->localPosition(); };
}
std::function<void(Vector3)> SetLocalPosition(Transform* t) {
    return [t](Vector3 v) { t->SetLocalPosition(v); };
}
std::function<Vector3()> LocalScale(Transform* t) {
    return [t] { return t->localScale(); };
}
std::function<void(Vector3)> SetLocalScale(Transform* t) {
    return [t](Vector3 v) { t->SetLocalScale(v); };
}

// Takes its goal as Euler angles or as a quaternion: euler wins when it is not null, otherwise q
// must not be null. Both are copied into the core before returning, so callers may pass addresses
// of their own parameters.
Tween Rotation(Transform* t, bool local, const Vector3* euler, const Quaternion* q, float duration, RotateMode mode) {
    if (!t) return {};
    auto core = MakePooled<detail::RotationCore>();
    if (local) {
        core->getter = [t] { return t->localRotation(); };
        core->setter = [t](Quaternion v) { t->SetLocalRotation(v); };
    } else {
        core->getter = [t] { return t->rotation(); };
        core->setter = [t](Quaternion v) { t->SetRotation(v); };
    }
    if (euler) {
        core->endEuler = *euler;
        core->endRotation = Quaternion::Euler(*euler);
        // A quaternion cannot tell a turn of 370 degrees from one of 10, so FastBeyond360 has the
        // core work from the raw angles kept in endEuler.
        core->byEuler = mode == RotateMode::FastBeyond360;
    } else {
        core->endRotation = *q;
    }
    return Tween::Start(std::move(core), duration, t);
}

// Shared by shakes and punches. The offsets arrive as a function, so none are computed here; the
// core holds the function for later.
Tween Vibrate(Transform* t, std::function<Vector3()> get, std::function<void(Vector3)> set, float duration,
              std::function<std::vector<Vector3>()> offsets, bool snapping) {
    if (!t) return {};
    auto core = MakePooled<detail::VibrateCore>();
    core->getter = std::move(get);
    core->setter = std::move(set);
    core->makeOffsets = std::move(offsets);
    core->snapping = snapping;
    // Fading and elasticity go into the making of the offsets, so a curved ease would distort
    // their timing a second time.
    core->ease = Ease::Linear;
    return Tween::Start(std::move(core), duration, t);
}

// Captures by value, because the function is called after this frame has gone. Punch does the
// same.
std::function<std::vector<Vector3>()> Shake(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return [=] { return detail::ShakeOffsets(duration, strength, vibrato, randomness, fadeOut); };
}

std::function<std::vector<Vector3>()> Punch(float duration, Vector3 punch, int vibrato, float elasticity) {
    return [=] { return detail::PunchOffsets(duration, punch, vibrato, elasticity); };
}

}  // namespace

namespace detail {

namespace {
// All the cores are held until the loop ends, so that count of them exist at the same time;
// freeing each before making the next could reuse a single block. count must not be negative,
// since the cast would turn it into a huge size.
template <class Core>
void Reserve(int count) {
    std::vector<std::shared_ptr<Core>> held;
    held.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) held.push_back(MakePooled<Core>());
}
}  // namespace

// The count applies to each core type, not to the total: 100 makes 700 cores over the seven types.
// Each type's cores are released before the next type begins.
void ReservePooledCores(int count) {
    Reserve<ValueCore<float>>(count);
    Reserve<ValueCore<Vector2>>(count);
    Reserve<ValueCore<Vector3>>(count);
    Reserve<ValueCore<engine::Color>>(count);
    Reserve<RotationCore>(count);
    Reserve<TweenCore>(count);
    Reserve<SequenceCore>(count);
}

}  // namespace detail

// ---- handles ----

float TweenHandle::Elapsed(bool includeLoops) const {
    if (!_core) return 0.0f;
    if (includeLoops || _core->duration <= 0.0f) return static_cast<float>(_core->position);
    // Position runs on across loops, so the finished ones are taken off: at position 7 with a
    // duration of 2 and 3 loops completed, 1 second remains. The subtraction is done in double and
    // narrowed last, which keeps precision in long-running tweens.
    return static_cast<float>(_core->position - _core->completedLoops * static_cast<double>(_core->duration));
}

float TweenHandle::Duration(bool includeLoops) const {
    if (!_core) return 0.0f;
    if (!includeLoops) return _core->duration;
    // A negative loop count means forever and is reported as -1. Otherwise a duration of 2 with 3
    // loops gives 6.
    return _core->loops < 0 ? -1.0f : _core->duration * static_cast<float>(_core->loops);
}

// Completing comes before killing and is skipped when the target is gone, because the setters
// would write through its pointer. The tween is killed either way, and a second Kill returns at
// once.
void TweenHandle::Kill(bool complete) {
    if (!_core || _core->killed) return;
    if (complete && _core->targetAlive()) _core->Complete();
    _core->Kill();
}

void TweenHandle::Complete() {
    if (_core && _core->targetAlive()) _core->Complete();
}

// Only flips a flag: the core stays with the system and keeps its position, so Play goes on from
// the same point.
void TweenHandle::Pause() {
    if (_core) _core->playing = false;
}

void TweenHandle::Play() {
    if (_core) _core->playing = true;
}

void TweenHandle::Restart() {
    if (_core) _core->Restart();
}

// ---- starting ----

Tween Tween::Start(std::shared_ptr<detail::TweenCore> core, float duration, Object* target) {
    // Negative durations become 0, and so does NaN, for which the comparison is false.
    core->duration = duration > 0.0f ? duration : 0.0f;
    // hasTarget marks tweens tied to an object; Float, DelayedCall and Sequence::Create pass null
    // and leave it alone.
    if (target) {
        core->target = target;
        core->hasTarget = true;
    }
    // Fields that shape the tween should be set before this point, since the system receives the
    // core here. The core is passed on without a move because the handle below still needs it.
    if (TweenSystem* system = TweenSystem::current()) system->Add(core);
    else core->killed = true;  // no engine: nothing would ever drive it
    return Tween(std::move(core));
}

// ---- transforms ----

Tween Tween::Move(Transform* t, Vector3 to, float duration) {
    if (!t) return {};
    return Start(MakeValue<Vector3>(WorldPosition(t), SetWorldPosition(t), to), duration, t);
}
// Drives x alone through MakeAxis, whose axis numbers 0, 1 and 2 stand for x, y and z here and in
// the other single-axis tweens.
Tween Tween::MoveX(Transform* t, float to, float duration) {
    if (!t) return {};
    return Start(MakeAxis(t, TransformVector::Position, 0, to), duration, t);
}
Tween Tween::MoveY(Transform* t, float to, float duration) {
    if (!t) return {};
    return Start(MakeAxis(t, TransformVector::Position, 1, to), duration, t);
}
Tween Tween::MoveZ(Transform* t, float to, float duration) {
    if (!t) return {};
    return Start(MakeAxis(t, TransformVector::Position, 2, to), duration, t);
}
Tween Tween::LocalMove(Transform* t, Vector3 to, float duration) {
    if (!t) return {};
    return Start(MakeValue<Vector3>(LocalPosition(t), SetLocalPosition(t), to), duration, t);
}
Tween Tween::LocalMoveX(Transform* t, float to, float duration) {
    if (!t) return {};
    return Start(MakeAxis(t, TransformVector::LocalPosition, 0, to), duration, t);
}
Tween Tween::LocalMoveY(Transform* t, float to, float duration) {
    if (!t) return {};
    return Start(MakeAxis(t, TransformVector::LocalPosition, 1, to), duration, t);
}
Tween Tween::LocalMoveZ(Transform* t, float to, float duration) {
    if (!t) return {};
    return Start(MakeAxis(t, TransformVector::LocalPosition, 2, to), duration, t);
}

Tween Tween::Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return Rotation(t, false, &euler, nullptr, duration, mode);
}
// The mode has no effect for a quaternion goal, since Rotation reads it only beside Euler angles.
Tween Tween::Rotate(Transform* t, Quaternion to, float duration) {
    return Rotation(t, false, nullptr, &to, duration, RotateMode::Fast);
}
Tween Tween::LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return Rotation(t, true, &euler, nullptr, duration, mode);
}
Tween Tween::LocalRotate(Transform* t, Quaternion to, float duration) {
    return Rotation(t, true, nullptr, &to, duration, RotateMode::Fast);
}

// The end rotation is not worked out here. The core gets the transform, the point and the up
// vector instead, and the point is a copy, so a moving object is not followed.
Tween Tween::LookAt(Transform* t, Vector3 worldPoint, float duration, Vector3 up) {
    if (!t) return {};
    auto core = MakePooled<detail::RotationCore>();
    core->getter = [t] { return t->rotation(); };
    core->setter = [t](Quaternion v) { t->SetRotation(v); };
    core->lookFrom = t;
    core->lookPoint = worldPoint;
    core->lookUp = up;
    return Start(std::move(core), duration, t);
}

Tween Tween::Scale(Transform* t, Vector3 to, float duration) {
    if (!t) return {};
    return Start(MakeValue<Vector3>(LocalScale(t), SetLocalScale(t), to), duration, t);
}
Tween Tween::Scale(Transform* t, float uniform, float duration) { return Scale(t, Vector3(uniform, uniform, uniform), duration); }
Tween Tween::ScaleX(Transform* t, float to, float duration) {
    if (!t) return {};
    return Start(MakeAxis(t, TransformVector::LocalScale, 0, to), duration, t);
}
Tween Tween::ScaleY(Transform* t, float to, float duration) {
    if (!t) return {};
    return Start(MakeAxis(t, TransformVector::LocalScale, 1, to), duration, t);
}
Tween Tween::ScaleZ(Transform* t, float to, float duration) {
    if (!t) return {};
    return Start(MakeAxis(t, TransformVector::LocalScale, 2, to), duration, t);
}

// ---- shakes and punches ----

Tween Tween::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                           bool fadeOut) {
    if (!t) return {};
    return Vibrate(t, WorldPosition(t), SetWorldPosition(t), duration, Shake(duration, strength, vibrato, randomness, fadeOut),
                   snapping);
}
Tween Tween::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool snapping,
                           bool fadeOut) {
    return ShakePosition(t, duration, Vector3(strength, strength, strength), vibrato, randomness, snapping, fadeOut);
}
Tween Tween::ShakeLocalPosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                                bool snapping, bool fadeOut) {
    if (!t) return {};
    Vector3 s(strength, strength, strength);
    return Vibrate(t, LocalPosition(t), SetLocalPosition(t), duration, Shake(duration, s, vibrato, randomness, fadeOut),
                   snapping);
}
// The core animates an Euler offset around zero instead of the rotation itself. The getter stores
// the starting rotation as a side effect and the setter combines it with the offset, so the getter
// has to run before the first write.
Tween Tween::ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    if (!t) return {};
    Vector3 s(strength, strength, strength);
    // Offsets are Euler angles on top of the starting rotation.
    auto start = std::make_shared<Quaternion>();
    // The getter and the setter are separate function objects, so the starting rotation sits
    // behind a shared pointer; captured by value, each would have its own copy and the setter
    // would never see what the getter stored.
    return Vibrate(
        t,
        [t, start] {
            *start = t->localRotation();
            // Zero is the base for the offsets, so an offset of zero puts the starting rotation
            // back.
            return Vector3::zero();
        },
        [t, start](Vector3 e) { t->SetLocalRotation(*start * Quaternion::Euler(e)); }, duration,
        Shake(duration, s, vibrato, randomness, fadeOut), false);
}
Tween Tween::ShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    if (!t) return {};
    Vector3 s(strength, strength, strength);
    return Vibrate(t, LocalScale(t), SetLocalScale(t), duration, Shake(duration, s, vibrato, randomness, fadeOut), false);
}
Tween Tween::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!t) return {};
    return Vibrate(t, LocalScale(t), SetLocalScale(t), duration, Punch(duration, punch, vibrato, elasticity), false);
}
Tween Tween::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity, bool snapping) {
    if (!t) return {};
    return Vibrate(t, LocalPosition(t), SetLocalPosition(t), duration, Punch(duration, punch, vibrato, elasticity),
                   snapping);
}
// Uses the same scheme as ShakeRotation: the getter records the rotation and reports zero, and the
// setter applies the Euler offset on top of it.
Tween Tween::PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!t) return {};
    auto start = std::make_shared<Quaternion>();
    return Vibrate(
        t,
        [t, start] {
            *start = t->localRotation();
            return Vector3::zero();
        },
        [t, start](Vector3 e) { t->SetLocalRotation(*start * Quaternion::Euler(e)); }, duration,
        Punch(duration, punch, vibrato, elasticity), false);
}

// ---- plain values ----

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // Holds the current number, as there is no object to read it from. The setter stores each
    // value before calling onValue, so the getter agrees with what the callback was last given.
    auto value = std::make_shared<float>(from);
    auto core = MakeValue<float>([value] { return *value; },
                                 [value, onValue = std::move(onValue)](float v) {
                                     *value = v;
                                     // An empty onValue is allowed; the tween then only passes
                                     // time.
                                     if (onValue) onValue(v);
                                 },
                                 to);
    // Supplies the start directly; hasFrom tells the core that it is set.
    core->startValue = from;
    core->hasFrom = true;
    return Start(std::move(core), duration, nullptr);
}

// A tween without a value: its duration is the delay and the callback is its completion. Start
// turns a negative delay into 0. No target guards the callback, so whatever it captures must live
// until the call, or the handle must be killed first.
Tween Tween::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    auto core = MakePooled<detail::TweenCore>();
    core->ease = Ease::Linear;
    core->ignoreTimeScale = ignoreTimeScale;
    core->onComplete = std::move(callback);
    return Start(std::move(core), seconds, nullptr);
}

// ---- control ----

int Tween::Kill(const Object* target, bool complete) {
    TweenSystem* s = TweenSystem::current();
    return s ? s->Kill(target, complete) : 0;
}
int Tween::Kill(std::string_view id, bool complete) {
    TweenSystem* s = TweenSystem::current();
    return s ? s->Kill(id, complete) : 0;
}
int Tween::KillAll(bool complete) {
    TweenSystem* s = TweenSystem::current();
    return s ? s->KillAll(complete) : 0;
}
int Tween::Complete(const Object* target) {
    TweenSystem* s = TweenSystem::current();
    return s ? s->Complete(target) : 0;
}
void Tween::Clear() {
    if (TweenSystem* s = TweenSystem::current()) s->Clear();
}
bool Tween::IsTweening(const Object* target) {
    TweenSystem* s = TweenSystem::current();
    return s && s->IsTweening(target);
}
int Tween::TotalActive() {
    TweenSystem* s = TweenSystem::current();
    return s ? s->activeCount() : 0;
}

// ---- sequences ----

Sequence Sequence::Create() {
    auto core = MakePooled<detail::SequenceCore>();
    // Starts with duration 0, as the length comes from what is placed later. A copy of the pointer
    // goes to Start so that the Sequence can keep the core. With no system the core is already
    // killed, and the building calls then have no effect.
    Tween::Start(core, 0.0f, nullptr);
    return Sequence(std::move(core));
}

// The cast is unchecked and relies on the core being the SequenceCore that Create made. Callers
// test _core before they use the result.
detail::SequenceCore* Sequence::seq() const { return static_cast<detail::SequenceCore*>(_core.get()); }

// Decides whether a tween may join and marks it as taken, but does not place it; a caller that
// gets true must call Place. Empty, killed or self-referring tweens are refused silently, the two
// misuses below with a warning. A refused tween is left unchanged and goes on by itself.
bool Sequence::Adopt(const TweenHandle& tween) {
    if (!_core || _core->killed) return false;
    const auto& child = tween.core();
    if (!child || child->killed || child.get() == _core.get()) return false;
    if (_core->started) {
        Debug::LogWarning("A sequence that already plays cannot take more tweens");
        return false;
    }
    if (child->inSequence) {
        Debug::LogWarning("A tween can be in one sequence only");
        return false;
    }
    // Set only after all checks have passed, and it makes a second sequence refuse this tween.
    child->inSequence = true;
    if (child->loops < 0) child->loops = 1;  // a forever loop would never let the sequence end
    return true;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    if (!Adopt(tween)) return *this;
    detail::SequenceCore* s = seq();
    // Recorded before Place, which may lengthen the sequence. If it is 2 seconds long, this tween
    // starts at 2, and so does a Join that follows.
    s->lastAppendStart = s->duration;
    s->Place(s->duration, tween.core());
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    if (!Adopt(tween)) return *this;
    detail::SequenceCore* s = seq();
    // lastAppendStart is left as it is, so several Joins in a row all start beside the same
    // appended tween.
    s->Place(s->lastAppendStart, tween.core());
    return *this;
}

Sequence& Sequence::Insert(float time, const TweenHandle& tween) {
    if (!Adopt(tween)) return *this;
    // Negative times become 0. An insert does not move lastAppendStart, so a later Join still goes
    // with the last Append.
    seq()->Place(time > 0.0f ? time : 0.0f, tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!_core || _core->killed || _core->started) return *this;
    // The gap counts as an appended item: with a duration of 2 and a gap of 0.5, a following Join
    // starts at 2 and a following Append at 2.5.
    seq()->lastAppendStart = seq()->duration;
    seq()->duration += seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!_core || _core->killed || _core->started || seconds <= 0.0f) return *this;
    // Items, lastAppendStart and duration have to move together, or later Joins and Appends would
    // land too early. Prepending 1 second to items at 0 and 2 with a duration of 3 gives items at
    // 1 and 3 and a duration of 4.
    for (auto& item : seq()->items) item.start += seconds;
    seq()->lastAppendStart += seconds;
    seq()->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (!_core || _core->killed || _core->started) return *this;
    // Placed at the current end without touching lastAppendStart, so a Join after the callback
    // still starts with the last appended tween or gap.
    seq()->PlaceCallback(seq()->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (!_core || _core->killed || _core->started) return *this;
    // As with Insert, a negative time becomes 0 and the callback falls at the start of the
    // sequence.
    seq()->PlaceCallback(time > 0.0f ? time : 0.0f, std::move(callback));
    return *this;
}

}  // namespace engine
