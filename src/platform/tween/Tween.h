#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Coroutine.h"
#include "platform/core/PoolAllocator.h"
#include "platform/tween/TweenCore.h"

namespace engine {

class Object;
class Transform;
class Material;
class Graphic;
class Image;
class AudioSource;
class Camera;
class Light;
class RectTransform;
class Sequence;

// What every tween handle can do, whatever its kind. A handle stays valid after its tween
// ended; operations on an ended tween do nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    // Whether the tween is still running or waiting (not killed, not complete).
    bool IsActive() const { return _core && _core->active(); }
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const { return IsActive() && _core->playing; }
    bool IsComplete() const { return _core && _core->complete; }
    // Seconds played past the delay (all loops, or the current loop only).
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (-1 when looping forever).
    float Duration(bool includeLoops = true) const;

    // Stops the tween; with `complete` it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end and runs OnComplete.
    void Complete();
    void Pause();
    void Play();
    // Back to the start and playing.
    void Restart();

    // `co_await tween.WaitForCompletion();` inside a sequence of a behaviour.
    auto WaitForCompletion() const {
        std::shared_ptr<detail::TweenCore> c = _core;
        return WaitUntil([c] { return !c || !c->active(); });
    }

    const std::shared_ptr<detail::TweenCore>& core() const { return _core; }

protected:
    std::shared_ptr<detail::TweenCore> _core;
};

// The fluent settings shared by tweens and sequences; each returns the handle itself.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    // The easing curve (default out-quad; sequences default to linear).
    Self& SetEase(Ease ease) {
        if (Editable()) _core->ease = ease == Ease::Unset ? Easing::kDefault : ease;
        return self();
    }
    // A back curve with its own overshoot.
    Self& SetEase(Ease ease, float overshoot) {
        SetEase(ease);
        if (Editable()) _core->overshoot = overshoot;
        return self();
    }
    // The easing curve by name ("OutBack"); unknown names keep the default with a warning.
    Self& SetEase(std::string_view name) { return SetEase(Easing::FromName(name)); }
    // Seconds to wait before the first loop.
    Self& SetDelay(float seconds) {
        if (Editable() && !_core->started) _core->delay = seconds > 0.0f ? seconds : 0.0f;
        return self();
    }
    // Number of loops (-1 forever) and how they repeat.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (Editable()) {
            _core->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
            _core->loopType = type;
        }
        return self();
    }
    // True: runs on real time, ignoring the time scale.
    Self& SetUpdate(bool ignoreTimeScale) {
        if (Editable()) _core->ignoreTimeScale = ignoreTimeScale;
        return self();
    }
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true) {
        if (Editable() && !_core->started) _core->relative = relative;
        return self();
    }
    // The object whose tweens Tween::Kill(object) finds; the tween also stops when it is destroyed.
    Self& SetTarget(Object* target);
    // A name for Tween::Kill(id).
    Self& SetId(std::string id) {
        if (Editable()) _core->id = std::move(id);
        return self();
    }
    Self& OnStart(std::function<void()> f) { return Set(&detail::TweenCore::onStart, std::move(f)); }
    Self& OnUpdate(std::function<void()> f) { return Set(&detail::TweenCore::onUpdate, std::move(f)); }
    Self& OnStepComplete(std::function<void()> f) { return Set(&detail::TweenCore::onStepComplete, std::move(f)); }
    // Runs once when the tween reaches its end (also when completed by Kill(target, true)).
    Self& OnComplete(std::function<void()> f) { return Set(&detail::TweenCore::onComplete, std::move(f)); }
    Self& OnKill(std::function<void()> f) { return Set(&detail::TweenCore::onKill, std::move(f)); }
    Self& Pause() {
        TweenHandle::Pause();
        return self();
    }

protected:
    bool Editable() const { return _core && !_core->killed; }
    Self& self() { return static_cast<Self&>(*this); }
    Self& Set(std::function<void()> detail::TweenCore::*slot, std::function<void()> f) {
        if (Editable()) (*_core).*slot = std::move(f);
        return self();
    }
};

// A tween handle, and the factories that start tweens. The factories return at once; the
// tween takes its start value on its first update (the frame after it was made, or after
// its delay) and is driven by the tween system after the behaviours' Update.
//   Tween::Move(transform, to, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
class Tween : public TweenSettings<Tween> {
public:
    using TweenSettings<Tween>::TweenSettings;
    using TweenHandle::Complete;
    using TweenHandle::Kill;

    // ---- transforms ----
    static Tween Move(Transform* t, Vector3 to, float duration);
    static Tween MoveX(Transform* t, float to, float duration);
    static Tween MoveY(Transform* t, float to, float duration);
    static Tween MoveZ(Transform* t, float to, float duration);
    static Tween LocalMove(Transform* t, Vector3 to, float duration);
    static Tween LocalMoveX(Transform* t, float to, float duration);
    static Tween LocalMoveY(Transform* t, float to, float duration);
    static Tween LocalMoveZ(Transform* t, float to, float duration);
    // World rotation to Euler angles (degrees).
    static Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween Rotate(Transform* t, Quaternion to, float duration);
    static Tween LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, Quaternion to, float duration);
    // Turns to face a world point.
    static Tween LookAt(Transform* t, Vector3 worldPoint, float duration, Vector3 up = Vector3::up());
    // Local scale.
    static Tween Scale(Transform* t, Vector3 to, float duration);
    static Tween Scale(Transform* t, float uniform, float duration);
    static Tween ScaleX(Transform* t, float to, float duration);
    static Tween ScaleY(Transform* t, float to, float duration);
    static Tween ScaleZ(Transform* t, float to, float duration);

    // ---- shakes and punches (they end where they began) ----
    static Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakeLocalPosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    // Shakes the local Euler angles.
    static Tween ShakeRotation(Transform* t, float duration, float strength = 90.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f, bool snapping = false);
    static Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

    // ---- materials ----
    // The main colour (_BaseColor, or _Color).
    static Tween Color(Material* m, engine::Color to, float duration);
    static Tween Color(Material* m, engine::Color to, std::string property, float duration);
    static Tween Float(Material* m, float to, std::string property, float duration);
    // Alpha of the main colour.
    static Tween Fade(Material* m, float alpha, float duration);

    // ---- widgets ----
    static Tween Color(Graphic* g, engine::Color to, float duration);
    static Tween Fade(Graphic* g, float alpha, float duration);
    static Tween FillAmount(Image* image, float to, float duration);
    // A widget's anchored position and size.
    static Tween AnchorPos(RectTransform* rect, Vector2 to, float duration);
    static Tween SizeDelta(RectTransform* rect, Vector2 to, float duration);

    // ---- audio, cameras, lights ----
    static Tween Volume(AudioSource* source, float to, float duration);
    static Tween Fade(AudioSource* source, float to, float duration) { return Volume(source, to, duration); }
    static Tween Pitch(AudioSource* source, float to, float duration);
    static Tween FieldOfView(Camera* camera, float to, float duration);
    static Tween Color(Light* light, engine::Color to, float duration);
    static Tween Intensity(Light* light, float to, float duration);

    // ---- plain values ----
    // Any float, vector or colour through a getter and a setter.
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                    T to, float duration) {
        auto core = MakePooled<detail::ValueCore<T>>();
        core->getter = std::move(getter);
        core->setter = std::move(setter);
        core->endValue = to;
        return Start(std::move(core), duration, nullptr);
    }
    // A float from `from` to `to`, handed to `onValue` every update.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    // Runs `callback` after `seconds` (game time, or real time when asked).
    static Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = false);

    // ---- control ----
    // Stops the tweens whose target is `target`; with `complete` they first jump to their end.
    static int Kill(const Object* target, bool complete = false);
    // Stops the tweens with this id.
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(const char* id, bool complete = false) { return Kill(std::string_view(id), complete); }
    static int KillAll(bool complete = false);
    // Jumps the target's tweens to their end.
    static int Complete(const Object* target);
    // Drops every tween without any callback.
    static void Clear();
    static bool IsTweening(const Object* target);
    // Tweens running or waiting, sequences counted once.
    static int TotalActive();

    // Engine side: registers a made tween with the system.
    static Tween Start(std::shared_ptr<detail::TweenCore> core, float duration, Object* target);
};

// A timeline of tweens, intervals and callbacks, played as one tween.
//   auto s = Sequence::Create();
//   s.Append(Tween::LocalMoveY(t, 3, 0.5f)).AppendInterval(0.5f).AppendCallback([] { ... });
class Sequence : public TweenSettings<Sequence> {
public:
    using TweenSettings<Sequence>::TweenSettings;

    // A new empty sequence; it starts playing on the next update.
    static Sequence Create();

    // Adds a tween at the end.
    Sequence& Append(const TweenHandle& tween);
    // Adds a tween that starts with the last appended one.
    Sequence& Join(const TweenHandle& tween);
    // Adds a tween at a time (seconds from the sequence's start).
    Sequence& Insert(float time, const TweenHandle& tween);
    // Adds a pause at the end.
    Sequence& AppendInterval(float seconds);
    // Moves everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

private:
    detail::SequenceCore* seq() const;
    bool Adopt(const TweenHandle& tween);
};

template <class Self>
Self& TweenSettings<Self>::SetTarget(Object* target) {
    if (Editable()) {
        _core->target = target;
        _core->hasTarget = target != nullptr;
    }
    return self();
}

}  // namespace engine
