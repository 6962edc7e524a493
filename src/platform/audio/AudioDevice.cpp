/*
 * Records what the engine asks of a device without playing it. Start files a voice under a new id,
 * and later calls find it by that id; an id no longer held is ignored.
 */
#include "platform/audio/AudioDevice.h"

#include <unordered_map>

namespace engine {

static NullAudioDevice::Voice* FindVoice(std::unordered_map<uint32_t, NullAudioDevice::Voice>& voices, uint32_t id) {
    auto it = voices.find(id);
    return it == voices.end() ? nullptr : &it->second;
}

NullAudioDevice::NullAudioDevice() {
    _voices.reserve(kVoicesAhead);
    _voiceNodes.Reserve(kVoicesAhead);
}

uint32_t NullAudioDevice::Start(const AudioClip& clip, float offset, const VoiceSettings& settings) {
    (void)offset;
    // Ids count up from 1, leaving 0 for a voice that cannot be heard.
    uint32_t id = _next++;
    _voiceNodes.Insert(_voices, id, Voice{&clip, settings, false});
    ++_started;
    return id;
}

void NullAudioDevice::Update(uint32_t voice, const VoiceSettings& settings) {
    if (Voice* v = FindVoice(_voices, voice)) v->settings = settings;
}

void NullAudioDevice::SetPaused(uint32_t voice, bool paused) {
    if (Voice* v = FindVoice(_voices, voice)) v->paused = paused;
}

void NullAudioDevice::SetListener(Vector3 position, Quaternion rotation, float volume) {
    (void)rotation;
    _listenerPosition = position;
    _listenerVolume = volume;
}

void NullAudioDevice::ForgetClip(const AudioClip& clip) {
    // Voices hold plain clip pointers, so they must go before the clip does.
    std::erase_if(_voices, [&](const auto& entry) { return entry.second.clip == &clip; });
}

}  // namespace engine
