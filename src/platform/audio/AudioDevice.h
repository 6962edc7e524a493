#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/core/NodePool.h"
#include "platform/math/Quaternion.h"

namespace engine {

class AudioClip;

// How a playing voice sounds, pushed to the device every frame.
struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool spatial = false;          // placed in the world (else heard as it is)
    Vector3 position;
    float minDistance = 1.0f;      // full volume within this
    float maxDistance = 500.0f;    // no further fading past this
};

// Where sound goes. The engine keeps the timing itself; a device only makes it heard.
class AudioDevice {
public:
    // Voices a device makes room for when it opens, so the busiest moment of a level plays
    // without allocating; more still play, growing the room.
    static constexpr int kVoicesAhead = 64;

    virtual ~AudioDevice() = default;
    virtual const char* name() const = 0;
    // Starts `clip` at `offset` seconds; returns a voice id, 0 when it cannot be heard.
    virtual uint32_t Start(const AudioClip& clip, float offset, const VoiceSettings& settings) = 0;
    virtual void Update(uint32_t voice, const VoiceSettings& settings) = 0;
    virtual void SetPaused(uint32_t voice, bool paused) = 0;
    virtual void Seek(uint32_t voice, float seconds) = 0;
    virtual void Stop(uint32_t voice) = 0;
    virtual void SetListener(Vector3 position, Quaternion rotation, float volume) = 0;
    // The clip is going away: stop what plays it and free its samples.
    virtual void ForgetClip(const AudioClip& clip) = 0;
};

// The silent device of headless runs and machines without sound; it remembers what it was
// told so tests can look.
class NullAudioDevice : public AudioDevice {
public:
    struct Voice {
        const AudioClip* clip = nullptr;
        VoiceSettings settings;
        bool paused = false;
    };

    NullAudioDevice();

    const char* name() const override { return "null"; }
    uint32_t Start(const AudioClip& clip, float offset, const VoiceSettings& settings) override;
    void Update(uint32_t voice, const VoiceSettings& settings) override;
    void SetPaused(uint32_t voice, bool paused) override;
    void Seek(uint32_t voice, float seconds) override { (void)voice; (void)seconds; }
    void Stop(uint32_t voice) override { _voiceNodes.Erase(_voices, voice); }
    void SetListener(Vector3 position, Quaternion rotation, float volume) override;
    void ForgetClip(const AudioClip& clip) override;

    // Voices started and not stopped.
    const std::unordered_map<uint32_t, Voice>& voices() const { return _voices; }
    int started() const { return _started; }
    Vector3 listenerPosition() const { return _listenerPosition; }
    float listenerVolume() const { return _listenerVolume; }

private:
    std::unordered_map<uint32_t, Voice> _voices;
    NodePool<std::unordered_map<uint32_t, Voice>> _voiceNodes;  // a footstep's voice is the next one's
    uint32_t _next = 1;
    int _started = 0;
    Vector3 _listenerPosition;
    float _listenerVolume = 1.0f;
};

}  // namespace engine
