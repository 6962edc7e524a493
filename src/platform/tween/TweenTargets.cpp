// Tweens of engine components other than transforms: materials, widgets, cameras, lights, sound.
#include "platform/audio/AudioSource.h"
#include "platform/core/PoolAllocator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// A float member of a component; the tween holds the component so it stops when it goes.
template <class C>
Tween FloatMember(C* target, float C::*member, float to, float duration) {
    // A null target gives an empty Tween, and no core is made.
    if (!target) return {};
    auto core = MakePooled<detail::ValueCore<float>>();
    // The lambdas keep a raw pointer, so the target passed to Start matters: TweenSystem checks it
    // before each advance. The getter is not read here but in Startup, so the tween begins from
    // the value at that moment.
    core->getter = [target, member] { return target->*member; };
    core->setter = [target, member](float v) { target->*member = v; };
    // Absolute unless the tween is made relative: from 1 with an end of 0.5, a relative tween ends
    // at 1.5.
    core->endValue = to;
    return Tween::Start(std::move(core), duration, target);
}

// Callers name T explicitly, because it cannot be deduced from a lambda passed as a std::function.
template <class T>
Tween Value(Object* target, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    // Callers build their lambdas before this check, which is fine with a null pointer because
    // nothing has called them yet.
    if (!target) return {};
    auto core = MakePooled<detail::ValueCore<T>>();
    core->getter = std::move(get);
    core->setter = std::move(set);
    core->endValue = to;
    return Tween::Start(std::move(core), duration, target);
}

}  // namespace

// ---- materials ----

Tween Tween::Color(Material* m, engine::Color to, float duration) {
    // The type is written engine::Color because inside Tween the plain name Color finds these
    // functions.
    return Value<engine::Color>(m, [m] { return m->color(); }, [m](engine::Color c) { m->SetColor(c); }, to, duration);
}

Tween Tween::Color(Material* m, engine::Color to, std::string property, float duration) {
    // The name is looked up once here; the lambdas then use the id on each step instead of the
    // string.
    int id = Shader::PropertyToID(property);
    return Value<engine::Color>(m, [m, id] { return m->GetColor(id); }, [m, id](engine::Color c) { m->SetColor(id, c); }, to,
                                duration);
}

Tween Tween::Float(Material* m, float to, std::string property, float duration) {
    int id = Shader::PropertyToID(property);
    return Value<float>(m, [m, id] { return m->GetFloat(id); }, [m, id](float f) { m->SetFloat(id, f); }, to, duration);
}

Tween Tween::Fade(Material* m, float alpha, float duration) {
    // Rereads the colour on each step and replaces only its alpha, so red, green and blue changes
    // made meanwhile survive. A Color tween on the same material writes alpha too, so whichever
    // moves later in the frame wins.
    return Value<float>(m, [m] { return m->color().a; }, [m](float a) { m->SetColor(m->color().WithAlpha(a)); }, alpha,
                        duration);
}

// ---- widgets ----

Tween Tween::Color(Graphic* g, engine::Color to, float duration) {
    return Value<engine::Color>(g, [g] { return g->color; }, [g](engine::Color c) { g->color = c; }, to, duration);
}

Tween Tween::Fade(Graphic* g, float alpha, float duration) {
    return Value<float>(g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration);
}

Tween Tween::FillAmount(Image* image, float to, float duration) {
    return Value<float>(image, [image] { return image->fillAmount(); }, [image](float f) { image->SetFillAmount(f); }, to,
                        duration);
}

Tween Tween::AnchorPos(RectTransform* rect, Vector2 to, float duration) {
    // Both axes share one eased fraction: from (0, 100) to (200, 0), a fraction of 0.25 gives (50,
    // 75).
    return Value<Vector2>(rect, [rect] { return rect->anchoredPosition(); }, [rect](Vector2 p) { rect->SetAnchoredPosition(p); },
                          to, duration);
}

Tween Tween::SizeDelta(RectTransform* rect, Vector2 to, float duration) {
    return Value<Vector2>(rect, [rect] { return rect->sizeDelta(); }, [rect](Vector2 s) { rect->SetSizeDelta(s); }, to,
                          duration);
}

// ---- cameras and lights ----

Tween Tween::FieldOfView(Camera* camera, float to, float duration) {
    // Canvas::UpdateRoot reads this field for camera canvases with a perspective camera, so their
    // scale follows the tween whenever it runs.
    return FloatMember(camera, &Camera::fieldOfView, to, duration);
}

Tween Tween::Color(Light* light, engine::Color to, float duration) {
    return Value<engine::Color>(light, [light] { return light->color; }, [light](engine::Color c) { light->color = c; }, to,
                                duration);
}

Tween Tween::Intensity(Light* light, float to, float duration) {
    return FloatMember(light, &Light::intensity, to, duration);
}

// ---- sound ----

Tween Tween::Volume(AudioSource* source, float to, float duration) {
    // The eased fraction is not clamped on the way to the member: going from 0 to 1, a fraction of
    // 1.1 writes 1.1.
    return FloatMember(source, &AudioSource::volume, to, duration);
}

Tween Tween::Pitch(AudioSource* source, float to, float duration) {
    return FloatMember(source, &AudioSource::pitch, to, duration);
}

}  // namespace engine
