/*
 * Registers listeners with the current AudioSystem while they are enabled, and does nothing when
 * there is none. Volume and pause are static, shared by all listeners.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/math/Mathf.h"

namespace engine {

ENGINE_REGISTER(AudioListener);

namespace {
RunStatic<float> s_volume(1.0f);
RunStatic<bool> s_pause(false);
}  // namespace

void AudioListener::OnEnable() {
    if (AudioSystem* s = AudioSystem::current()) s->Register(this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* s = AudioSystem::current()) s->Unregister(this);
}

float AudioListener::volume() { return s_volume.value; }
// Kept within 0 to 1, so 1.5 is stored as 1.
void AudioListener::SetVolume(float volume) { s_volume.value = Mathf::Clamp01(volume); }
bool AudioListener::pause() { return s_pause.value; }
void AudioListener::SetPause(bool pause) { s_pause.value = pause; }

}  // namespace engine
