// Tweens of engine components other than transforms: sound, and later materials, widgets,
// cameras and lights.
#include "platform/audio/AudioSource.h"
#include "platform/tween/Tween.h"

namespace engine {

namespace {

// A float member of a component; the tween holds the component so it stops when it goes.
template <class C>
Tween FloatMember(C* target, float C::*member, float to, float duration) {
    if (!target) return {};
    auto core = std::make_shared<detail::ValueCore<float>>();
    core->getter = [target, member] { return target->*member; };
    core->setter = [target, member](float v) { target->*member = v; };
    core->endValue = to;
    return Tween::Start(std::move(core), duration, target);
}

}  // namespace

Tween Tween::Volume(AudioSource* source, float to, float duration) {
    return FloatMember(source, &AudioSource::volume, to, duration);
}

Tween Tween::Pitch(AudioSource* source, float to, float duration) {
    return FloatMember(source, &AudioSource::pitch, to, duration);
}

}  // namespace engine
