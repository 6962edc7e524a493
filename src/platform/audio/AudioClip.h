#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace engine {

// A sound: 16-bit PCM samples, interleaved by channel. Loaded from .wav and .ogg files (and
// .json descriptions of tones and silences) through Resources, or made in code.
class AudioClip : public Asset {
public:
    ~AudioClip() override;

    // Seconds of sound.
    float length() const { return _frequency > 0 ? static_cast<float>(_samples) / static_cast<float>(_frequency) : 0.0f; }
    int channels() const { return _channels; }
    // Samples per second.
    int frequency() const { return _frequency; }
    // Samples per channel.
    int samples() const { return _samples; }
    // The samples; a clip loaded from a WAV file reads them from it on the first call.
    const std::vector<int16_t>& data() const;
    // Whether the samples are in memory (false for a loaded WAV clip nothing has asked yet).
    bool samplesLoaded() const { return _pendingPath.empty(); }
    // Bumped whenever the samples change, so a device uploads them again.
    uint32_t dataVersion() const { return _version; }

    // Replaces the samples; false (nothing changed) when the shape does not fit.
    bool SetData(std::vector<int16_t> interleaved, int channels, int frequency);

    // A new clip of `lengthSamples` samples of silence per channel; freed with the engine.
    static AudioClip* Create(std::string name, int lengthSamples, int channels, int frequency);
    // A sine tone, with short fades at both ends so it does not click.
    static AudioClip* CreateTone(std::string name, float frequencyHz, float seconds, float volume = 0.5f,
                                 int sampleRate = 22050);
    // White noise from a fixed seed (the same clip every run).
    static AudioClip* CreateNoise(std::string name, float seconds, float volume = 0.5f, int sampleRate = 22050,
                                  uint32_t seed = 1);
    static AudioClip* CreateSilence(std::string name, float seconds, int sampleRate = 22050);

    // Reads 8-, 16-, 24- or 32-bit PCM or 32-bit float WAV data; null with `error` set when it cannot.
    static AudioClip* FromWav(const std::vector<uint8_t>& bytes, std::string& error);
    // The same from a file, checked now; its samples are read when first asked for (a file that
    // has gone or changed by then is logged and plays as silence).
    static AudioClip* LoadWav(const std::string& path, std::string& error);
    // Decodes an Ogg Vorbis file.
    static AudioClip* LoadOgg(const std::string& path, std::string& error);
    // A tone, noise or silence described in JSON: {"length": 1.5, "tone": 440, "volume": 0.4}.
    static AudioClip* LoadDescription(const std::string& path, std::string& error);

private:
    void ReadPending() const;

    mutable std::vector<int16_t> _data;
    mutable std::string _pendingPath;  // the WAV file whose samples are not read yet
    int _channels = 1;
    int _frequency = 22050;
    int _samples = 0;
    uint32_t _version = 1;
};

}  // namespace engine
