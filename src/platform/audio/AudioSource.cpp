/*
 * Each voice is a clock over a clip that may also be sounding on the audio device. Begin fills a
 * voice, and StartOnDevice hands it to the device once any delay is over and keeps the id it gets
 * back. Advance moves the clocks and decides from the clip's length when a voice ends, so the
 * device is not asked whether it has finished. Sync then pushes the current settings to voices
 * that have a device id. An id of 0 means nothing sounds there, and the clock runs on regardless.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine {

ENGINE_REGISTER(AudioSource);

namespace {
// Frame times are floats; a clip that is due within this has ended.
constexpr double kTimeSlack = 1e-5;
}  // namespace

void AudioSource::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("clip", clip)("volume", volume)("pitch", pitch)("loop", loop)("playOnAwake", playOnAwake)("mute", mute);
    v("spatialBlend", spatialBlend)("minDistance", minDistance)("maxDistance", maxDistance);
    v("ignoreListenerPause", ignoreListenerPause)("priority", priority);
}

void AudioSource::OnEnable() {
    // Only registered sources are advanced by the system; without this a started voice would
    // neither move on nor end.
    if (AudioSystem* s = AudioSystem::current()) s->Register(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Voices end before the source leaves the system, because nothing advances or ends them
    // afterwards.
    Stop();
    if (AudioSystem* s = AudioSystem::current()) s->Unregister(this);
}

float AudioSource::effectivePitch() const { return Mathf::Clamp(pitch, -3.0f, 3.0f); }

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    // Begin overwrites the whole voice, so the old one must be ended first or its device id would
    // be lost while it still sounds.
    End(_main);
    if (clip) Begin(_main, clip.get(), 0.0, 1.0f, false);
}

void AudioSource::PlayDelayed(float delay) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    End(_main);
    if (clip) Begin(_main, clip.get(), delay > 0.0f ? delay : 0.0, 1.0f, false);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    // Ended one-shots stay in the vector as inactive entries, so Advance never erases while it
    // walks it. They are cleared out here, before the next one is added.
    std::erase_if(_oneShots, [](const Voice& v) { return !v.active; });
    _oneShots.emplace_back();
    Begin(_oneShots.back(), oneShot, 0.0, volumeScale, true);
}

void AudioSource::PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume) {
    if (!clip) return;
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = clip;
    source->spatialBlend = 1.0f;
    source->volume = volume;
    // The clip is set after the component was added, too late for playOnAwake to find it in
    // OnEnable, so Play is called by hand.
    source->Play();
    // Game time: a slowed game keeps the object a little longer, never less than the sound.
    Object::Destroy(go, clip->length() * Mathf::Max(Time::timeScale(), 0.01f));
}

void AudioSource::Stop() {
    End(_main);
    for (Voice& v : _oneShots) End(v);
    _oneShots.clear();
}

void AudioSource::Pause() {
    AudioSystem* system = AudioSystem::current();
    auto pause = [&](Voice& v) {
        // A voice still waiting for its delay has no device id; the flag alone holds it, since
        // AdvanceVoice leaves paused voices untouched.
        if (!v.active || v.paused) return;
        v.paused = true;
        if (system && v.deviceVoice) system->device().SetPaused(v.deviceVoice, true);
    };
    pause(_main);
    for (Voice& v : _oneShots) pause(v);
}

void AudioSource::UnPause() {
    AudioSystem* system = AudioSystem::current();
    auto resume = [&](Voice& v) {
        if (!v.active || !v.paused) return;
        v.paused = false;
        if (system && v.deviceVoice) system->device().SetPaused(v.deviceVoice, false);
    };
    resume(_main);
    for (Voice& v : _oneShots) resume(v);
}

bool AudioSource::isPlaying() const {
    if (_main.active && !_main.paused) return true;
    for (const Voice& v : _oneShots)
        if (v.active && !v.paused) return true;
    return false;
}

void AudioSource::SetTime(float seconds) {
    AudioClip* c = _main.clip.get();
    // With no main voice there is nothing to seek. During a delay only the clock moves, and
    // StartOnDevice later starts from that point.
    if (!c) return;
    _main.time = Mathf::Clamp(seconds, 0.0f, c->length());
    AudioSystem* system = AudioSystem::current();
    if (system && _main.deviceVoice) system->device().Seek(_main.deviceVoice, static_cast<float>(_main.time));
}

void AudioSource::Begin(Voice& voice, AudioClip* c, double delay, float volumeScale, bool oneShot) {
    voice = Voice{};
    voice.clip = c;
    voice.delay = delay;
    voice.volumeScale = volumeScale;
    voice.oneShot = oneShot;
    voice.active = true;
    // A backwards pitch plays from the end.
    voice.time = effectivePitch() < 0.0f ? c->length() : 0.0;
    // A delayed voice stays off the device until AdvanceVoice has counted its delay down.
    if (delay <= 0.0) StartOnDevice(voice);
}

void AudioSource::StartOnDevice(Voice& voice) {
    AudioSystem* system = AudioSystem::current();
    AudioClip* c = voice.clip.get();
    // The device id stays 0 here, so the voice keeps time in silence.
    if (!system || !c) return;
    VoiceSettings s;
    s.gain = mute ? 0.0f : volume * voice.volumeScale;
    s.pitch = Mathf::Abs(effectivePitch());
    s.loop = loop && !voice.oneShot;
    // The device knows only placed or not placed, so a blend of 0.5 or more counts as fully
    // placed.
    s.spatial = spatialBlend >= 0.5f;
    s.position = transform()->position();
    s.minDistance = minDistance;
    s.maxDistance = maxDistance;
    voice.deviceVoice = system->device().Start(*c, static_cast<float>(voice.time), s);
}

void AudioSource::End(Voice& voice) {
    if (!voice.active) return;
    AudioSystem* system = AudioSystem::current();
    if (system && voice.deviceVoice) system->device().Stop(voice.deviceVoice);
    voice = Voice{};
}

void AudioSource::Advance(double dt) {
    // This freezes waiting delays as well as playing clips.
    if (AudioListener::pause() && !ignoreListenerPause) return;
    AdvanceVoice(_main, dt);
    for (Voice& v : _oneShots) AdvanceVoice(v, dt);
}

void AudioSource::AdvanceVoice(Voice& voice, double dt) {
    if (!voice.active || voice.paused) return;
    AudioClip* c = voice.clip.get();
    if (!c) {
        End(voice);
        return;
    }
    if (voice.delay > 0.0) {
        voice.delay -= dt;
        if (voice.delay > kTimeSlack) return;
        // The part of the step past the due time goes to the clip: a delay of 0.010 and a step of
        // 0.016 leave -0.006, so the clip moves on by 0.006 seconds.
        dt = -voice.delay;
        voice.delay = 0.0;
        StartOnDevice(voice);
    }
    const double length = c->length();
    if (length <= 0.0) {
        End(voice);
        return;
    }
    const double p = effectivePitch();
    // Lengths are whole samples: less than half a sample left counts as the end.
    const double slack = std::max(kTimeSlack, 0.5 / c->frequency());
    // At 44100 Hz half a sample is about 0.0000113 s and becomes the slack; at 96000 Hz it is
    // about 0.0000052 s, so kTimeSlack is used.
    voice.time += dt * p;
    if (loop && !voice.oneShot) {
        // fmod keeps the sign of the time. For a clip of 2 seconds, 5.0 wraps to 1.0, while -0.5
        // stays -0.5 and needs the length added to become 1.5.
        voice.time = std::fmod(voice.time, length);
        if (voice.time < 0.0) voice.time += length;
    } else if (p >= 0.0 ? voice.time + slack >= length : voice.time <= slack) {
        End(voice);
    }
}

void AudioSource::Sync(AudioDevice& device) {
    auto push = [&](const Voice& v) {
        // Voices that wait for their delay are skipped; StartOnDevice gives them the settings of
        // the moment they start.
        if (!v.active || !v.deviceVoice) return;
        VoiceSettings s;
        s.gain = mute ? 0.0f : Mathf::Max(volume, 0.0f) * v.volumeScale;
        s.pitch = Mathf::Abs(effectivePitch());
        s.loop = loop && !v.oneShot;
        s.spatial = spatialBlend >= 0.5f;
        s.position = transform()->position();
        s.minDistance = minDistance;
        s.maxDistance = maxDistance;
        device.Update(v.deviceVoice, s);
    };
    push(_main);
    for (const Voice& v : _oneShots) push(v);
}

}  // namespace engine
