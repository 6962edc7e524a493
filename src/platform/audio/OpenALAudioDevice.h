#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/NodePool.h"

namespace engine {

// Plays voices through OpenAL Soft: one AL source per voice, one AL buffer per clip.
class OpenALAudioDevice : public AudioDevice {
public:
    // Opens the default output; check ok() (a failure is described by error()).
    OpenALAudioDevice();
    // A device that renders into memory instead of a sound card (tests).
    static std::unique_ptr<OpenALAudioDevice> CreateLoopback(int frequency);
    ~OpenALAudioDevice() override;

    bool ok() const { return _context != nullptr; }
    const std::string& error() const { return _error; }
    // Mixes `frames` stereo frames of what plays now (loopback devices only).
    bool Render(int frames, std::vector<int16_t>& out);
    // Whether OpenAL itself still plays the voice.
    bool IsSourcePlaying(uint32_t voice) const;

    const char* name() const override { return "OpenAL"; }
    uint32_t Start(const AudioClip& clip, float offset, const VoiceSettings& settings) override;
    void Update(uint32_t voice, const VoiceSettings& settings) override;
    void SetPaused(uint32_t voice, bool paused) override;
    void Seek(uint32_t voice, float seconds) override;
    void Stop(uint32_t voice) override;
    void SetListener(Vector3 position, Quaternion rotation, float volume) override;
    void ForgetClip(const AudioClip& clip) override;

private:
    struct Buffer {
        unsigned int id = 0;
        uint32_t version = 0;
    };
    struct Source {
        unsigned int id = 0;
        const AudioClip* clip = nullptr;
    };

    explicit OpenALAudioDevice(bool loopback, int frequency);
    void Open(bool loopback, int frequency);
    unsigned int BufferFor(const AudioClip& clip);
    unsigned int TakeSource();
    void Apply(unsigned int source, const VoiceSettings& settings);

    void* _device = nullptr;   // ALCdevice
    void* _context = nullptr;  // ALCcontext
    bool _loopback = false;
    std::string _error;
    std::unordered_map<const AudioClip*, Buffer> _buffers;
    std::unordered_map<uint32_t, Source> _voices;
    NodePool<std::unordered_map<uint32_t, Source>> _voiceNodes;  // a footstep's voice is the next one's
    std::vector<unsigned int> _freeSources;
    uint32_t _next = 1;
};

}  // namespace engine
