/*
 * Drives the registered audio sources in two steps a frame: BeginFrame moves their clocks on, and
 * AfterLateUpdate places the listener and pushes each source's settings to the device. Sources and
 * listeners are held as plain pointers, so they must unregister before they go away. The
 * constructor falls back to a silent device, so there is always one to call.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenALAudioDevice.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {
AudioSystem* s_current = nullptr;
}

ENGINE_REGISTER_SYSTEM(AudioSystem, 300);

AudioSystem::AudioSystem() {
    s_current = this;
    Engine* engine = Engine::current();
    if (engine && !engine->options().headless) {
        auto al = std::make_unique<OpenALAudioDevice>();
        if (al->ok()) {
            _device = std::move(al);
        } else {
            Debug::LogWarning("Audio: " + al->error() + "; the game runs without sound");
        }
    }
    if (!_device) _device = std::make_unique<NullAudioDevice>();
}

AudioSystem::~AudioSystem() {
    // Sources outliving the system (none in a normal shutdown) must not reach for it.
    for (AudioSource* s : _sources) s->systemIndex = -1;
    // A system created later may already have taken this place and must keep it.
    if (s_current == this) s_current = nullptr;
}

AudioSystem* AudioSystem::current() { return s_current; }

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Null is ignored, because device() dereferences the pointer without a check.
    if (device) _device = std::move(device);
}

void AudioSystem::Register(AudioSource* source) {
    if (source->systemIndex >= 0) return;
    source->systemIndex = static_cast<int>(_sources.size());
    _sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    int i = source->systemIndex;
    if (i < 0 || i >= static_cast<int>(_sources.size()) || _sources[static_cast<size_t>(i)] != source) return;
    // The last source fills the gap, so removal needs no search: taking B out of A, B, C, D leaves
    // A, D, C with D at index 1. The source's own index is reset last, since it may itself be the
    // one moved.
    _sources[static_cast<size_t>(i)] = _sources.back();
    _sources[static_cast<size_t>(i)]->systemIndex = i;
    _sources.pop_back();
    source->systemIndex = -1;
}

void AudioSystem::Register(AudioListener* listener) {
    // Order matters: listener() returns the front entry, so when that one leaves, the next oldest
    // takes over.
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) _listeners.push_back(listener);
}

void AudioSystem::Unregister(AudioListener* listener) { std::erase(_listeners, listener); }

void AudioSystem::BeginFrame() {
    // Sound runs on real time: a slowed or paused game does not slow its sounds.
    const double dt = Time::unscaledDeltaTime();
    for (size_t i = 0; i < _sources.size(); ++i) _sources[i]->Advance(dt);
}

void AudioSystem::AfterLateUpdate() {
    if (AudioListener* l = listener())
        _device->SetListener(l->transform()->position(), l->transform()->rotation(), AudioListener::volume());
    else
        _device->SetListener(Vector3::zero(), Quaternion::identity(), AudioListener::volume());
    for (AudioSource* s : _sources) s->Sync(*_device);
}

void AudioSystem::ClipDestroyed(const AudioClip& clip) { _device->ForgetClip(clip); }

}  // namespace engine
