#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

// Keeps every playing source's clock and hands the sound to a device: OpenAL Soft in the game,
// a silent device when headless or when no output can be opened.
class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // The running engine's audio system, or null.
    static AudioSystem* current();

    void BeginFrame() override;
    void AfterLateUpdate() override;

    AudioDevice& device() { return *_device; }
    // Replaces the device (tests); sources that play keep their clocks.
    void SetDevice(std::unique_ptr<AudioDevice> device);

    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void Register(AudioListener* listener);
    void Unregister(AudioListener* listener);
    // The enabled listener in use, or null.
    AudioListener* listener() const { return _listeners.empty() ? nullptr : _listeners.front(); }
    const std::vector<AudioSource*>& sources() const { return _sources; }
    void ClipDestroyed(const AudioClip& clip);

private:
    std::unique_ptr<AudioDevice> _device;
    std::vector<AudioSource*> _sources;
    std::vector<AudioListener*> _listeners;
};

}  // namespace engine
