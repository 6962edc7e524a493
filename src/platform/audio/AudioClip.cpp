/*
 * Makes clips from WAV bytes, WAV and Ogg files, JSON descriptions or plain arithmetic. The
 * factories here end in Create, which fixes the shape and hands the clip to Resources. A WAV
 * loaded by path is parsed twice: once at load for its shape, and again when data() first needs
 * the samples, which are then checked against that shape. SetData is the way to swap samples
 * later, as it keeps shape, pending path and version in step.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"

namespace engine {

ENGINE_REGISTER(AudioClip);

namespace {

// Initialised for its side effect: the lambda registers the loader during static initialisation,
// and the bool only gives it something to run for. A path that ends in neither .ogg nor .json is
// read as WAV.
const bool s_loaders = [] {
    Resources::RegisterLoader(typeid(AudioClip), {".wav", ".ogg", ".json"}, [](const std::string& path, std::string& error) -> Object* {
        auto ends = [&](const char* ext) {
            size_t n = std::strlen(ext);
            return path.size() >= n && path.compare(path.size() - n, n, ext) == 0;
        };
        if (ends(".ogg")) return AudioClip::LoadOgg(path, error);
        if (ends(".json")) return AudioClip::LoadDescription(path, error);
        return AudioClip::LoadWav(path, error);
    });
    return true;
}();

// Little-endian whatever the machine: bytes 44 AC 00 00 give 0xAC44, 44100. The top byte is
// widened to unsigned first, since shifting 0x80 or more by 24 would not fit a signed int.
uint32_t Read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Rounds to the nearest sample, and a negative length becomes 0: 0.1 s at 22050 gives 2205.
int SampleCount(float seconds, int rate) { return std::max(0, static_cast<int>(std::lround(seconds * rate))); }

}  // namespace

// Devices may hold a plain pointer to the clip, so the system is told before it goes. The test
// lets clips outlive the system.
AudioClip::~AudioClip() {
    if (AudioSystem* system = AudioSystem::current()) system->ClipDestroyed(*this);
}

// Checks everything before touching a member, so a refusal leaves the clip as it was. Five values
// for two channels are refused, as the last frame would be half missing.
bool AudioClip::SetData(std::vector<int16_t> interleaved, int channels, int frequency) {
    if (channels < 1 || channels > 2 || frequency <= 0 || interleaved.size() % static_cast<size_t>(channels) != 0)
        return false;
    // Without this, the next data() call would read the old file over the new samples.
    _pendingPath.clear();
    _data = std::move(interleaved);
    _channels = channels;
    _frequency = frequency;
    _samples = static_cast<int>(_data.size() / static_cast<size_t>(channels));
    ++_version;
    return true;
}

// Mends bad arguments instead of failing: 6 channels become 2, a rate of 0 becomes 22050, a
// negative length becomes 0. Resources owns the result, so callers must not delete it.
AudioClip* AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    auto* clip = new AudioClip();
    clip->SetName(std::move(name));
    clip->_channels = Mathf::Clamp(channels, 1, 2);
    clip->_frequency = frequency > 0 ? frequency : 22050;
    clip->_samples = std::max(lengthSamples, 0);
    clip->_data.assign(static_cast<size_t>(clip->_samples) * static_cast<size_t>(clip->_channels), 0);
    Resources::Adopt(clip);
    return clip;
}

AudioClip* AudioClip::CreateTone(std::string name, float frequencyHz, float seconds, float volume, int sampleRate) {
    int n = SampleCount(seconds, sampleRate);
    AudioClip* clip = Create(std::move(name), n, 1, sampleRate);
    const float amplitude = Mathf::Clamp01(volume) * 32767.0f;
    // At 22050 this is 110 samples. The n / 2 cap keeps the two ramps from overlapping in a very
    // short tone.
    const int fade = std::min(n / 2, sampleRate / 200);  // 5 ms
    for (int i = 0; i < n; ++i) {
        float envelope = 1.0f;
        // Distance to the nearer end over the fade length: 0 at the first and last sample, 0.5 at
        // sample 55 of a 110-sample fade, 1 in between. A fade of 0 is skipped to avoid dividing
        // by it.
        if (fade > 0) envelope = Mathf::Min(1.0f, Mathf::Min(static_cast<float>(i), static_cast<float>(n - 1 - i)) / fade);
        float v = std::sin(2.0f * Mathf::PI * frequencyHz * static_cast<float>(i) / static_cast<float>(sampleRate));
        clip->_data[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(v * amplitude * envelope));
    }
    return clip;
}

AudioClip* AudioClip::CreateNoise(std::string name, float seconds, float volume, int sampleRate, uint32_t seed) {
    int n = SampleCount(seconds, sampleRate);
    AudioClip* clip = Create(std::move(name), n, 1, sampleRate);
    const float amplitude = Mathf::Clamp01(volume) * 32767.0f;
    // The xorshift steps below turn 0 into 0 forever, so a zero seed is replaced.
    uint32_t state = seed ? seed : 1;
    for (int i = 0; i < n; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state onto -1 to 1.
        float v = static_cast<float>(state) / 4294967295.0f * 2.0f - 1.0f;
        clip->_data[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(v * amplitude));
    }
    return clip;
}

AudioClip* AudioClip::CreateSilence(std::string name, float seconds, int sampleRate) {
    return Create(std::move(name), SampleCount(seconds, sampleRate), 1, sampleRate);
}

namespace {

// Where a WAV file's samples are and how they are encoded.
struct WavLayout {
    int format = 0, channels = 0, rate = 0, bits = 0;
    const uint8_t* samples = nullptr;
    size_t frames = 0;
};

// Fills `w` with pointers into `bytes`, so the vector must stay alive and unchanged until
// DecodeWav is done.
bool ParseWav(const std::vector<uint8_t>& bytes, WavLayout& w, std::string& error) {
    const uint8_t* p = bytes.data();
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    size_t sampleBytes = 0;
    // Walks the chunks in whatever order they come and steps over unknown ones. It stops when
    // fewer than 8 bytes, a chunk header, remain.
    for (size_t at = 12; at + 8 <= size;) {
        uint32_t chunk = Read32(p + at + 4);
        const uint8_t* body = p + at + 8;
        size_t available = size - (at + 8);
        if (std::memcmp(p + at, "fmt ", 4) == 0) {
            if (chunk < 16 || available < 16) {
                error = "broken fmt chunk";
                return false;
            }
            w.format = Read16(body);
            w.channels = Read16(body + 2);
            w.rate = static_cast<int>(Read32(body + 4));
            w.bits = Read16(body + 14);
            // The real format code sits 24 bytes into the chunk, hence the need for 26 available
            // bytes.
            if (w.format == 0xFFFE && chunk >= 40 && available >= 26) w.format = Read16(body + 24);  // extensible
        } else if (std::memcmp(p + at, "data", 4) == 0) {
            w.samples = body;
            sampleBytes = std::min<size_t>(chunk, available);  // a truncated file keeps what is there
        }
        // Chunks are padded to even sizes: one of 5 bytes advances 8 + 5 + 1 = 14.
        at += 8 + static_cast<size_t>(chunk) + (chunk & 1u);
    }
    if (w.format == 0) {
        error = "no fmt chunk";
        return false;
    }
    if (!w.samples) {
        error = "no data chunk";
        return false;
    }
    if (w.channels < 1 || w.channels > 2) {
        error = "only mono and stereo sounds are supported";
        return false;
    }
    bool pcm = w.format == 1 && (w.bits == 8 || w.bits == 16 || w.bits == 24 || w.bits == 32);
    bool floats = w.format == 3 && w.bits == 32;
    if ((!pcm && !floats) || w.rate <= 0) {
        error = "unsupported WAV encoding (format " + std::to_string(w.format) + ", " + std::to_string(w.bits) + " bits)";
        return false;
    }
    // Whole frames only, so decoding stays inside the data: 1001 bytes of 16-bit stereo give 250
    // frames and the odd byte is dropped.
    w.frames = sampleBytes / (static_cast<size_t>(w.bits / 8) * static_cast<size_t>(w.channels));
    return true;
}

// Relies on a layout ParseWav accepted; the last branch takes any width left over as 32-bit PCM.
std::vector<int16_t> DecodeWav(const WavLayout& w) {
    const size_t width = static_cast<size_t>(w.bits / 8);
    const bool floats = w.format == 3;
    std::vector<int16_t> out(w.frames * static_cast<size_t>(w.channels));
    for (size_t i = 0; i < out.size(); ++i) {
        const uint8_t* s = w.samples + i * width;
        int v = 0;
        if (floats) {
            float f;
            // Copied bytewise because the sample may not be aligned for a float.
            std::memcpy(&f, s, 4);
            v = static_cast<int>(std::lround(Mathf::Clamp(f, -1.0f, 1.0f) * 32767.0f));
        } else if (w.bits == 8) {
            // 8-bit WAV is unsigned with silence at 128: 0 becomes -32768 and 255 becomes 32512.
            v = (static_cast<int>(s[0]) - 128) << 8;
        } else if (w.bits == 16) {
            v = static_cast<int16_t>(Read16(s));
        } else if (w.bits == 24) {
            // Keeps the top 16 bits and drops the lowest byte; the 32-bit case below drops two.
            v = static_cast<int16_t>(s[1] | (s[2] << 8));
        } else {
            v = static_cast<int16_t>(s[2] | (s[3] << 8));
        }
        out[i] = static_cast<int16_t>(v);
    }
    return out;
}

// False means the file could not be opened. An empty file succeeds with no bytes, and ParseWav
// then refuses it.
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

// Decodes at once, unlike LoadWav, since the caller's bytes may be gone later.
AudioClip* AudioClip::FromWav(const std::vector<uint8_t>& bytes, std::string& error) {
    WavLayout w;
    if (!ParseWav(bytes, w, error)) return nullptr;
    AudioClip* clip = Create("", 0, w.channels, w.rate);
    clip->SetData(DecodeWav(w), w.channels, w.rate);
    return clip;
}

AudioClip* AudioClip::LoadWav(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, bytes)) {
        error = path + ": cannot be read";
        return nullptr;
    }
    WavLayout w;
    if (!ParseWav(bytes, w, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    // Only the shape now: most clips of a level (every dialog's voice) are never played, so
    // their samples are read from the file when a device first asks for them.
    AudioClip* clip = Create("", 0, w.channels, w.rate);
    // Set by hand so length() and samples() are right before any sample is read.
    clip->_samples = static_cast<int>(w.frames);
    clip->_data.clear();
    clip->_pendingPath = path;
    return clip;
}

// The first call on a pending clip reads and decodes the whole file on the calling thread.
const std::vector<int16_t>& AudioClip::data() const {
    if (!_pendingPath.empty()) ReadPending();
    return _data;
}

void AudioClip::ReadPending() const {
    // Cleared before reading, so a failure is logged once and not retried on each call. The clip
    // then keeps its length with empty data.
    const std::string path = std::exchange(_pendingPath, std::string());
    std::vector<uint8_t> bytes;
    WavLayout w;
    std::string error;
    if (!ReadFile(path, bytes)) error = "cannot be read";
    else if (ParseWav(bytes, w, error) &&
             (w.channels != _channels || w.rate != _frequency || w.frames != static_cast<size_t>(_samples)))
        error = "changed since it was loaded";
    if (!error.empty() || !w.samples) {
        Debug::LogError("Sound " + path + ": " + error + "; it plays as silence");
        return;
    }
    _data = DecodeWav(w);
}

AudioClip* AudioClip::LoadDescription(const std::string& path, std::string& error) {
    std::ifstream in(path);
    // Parsing without exceptions yields a discarded value for bad JSON, so that and an unopened
    // file both fail the object test.
    nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        error = path + ": not a JSON object";
        return nullptr;
    }
    // A value of the wrong type counts as absent: "volume": "loud" gives 0.5, while "length": "2"
    // gives -1 and is refused below.
    auto number = [&](const char* key, double fallback) {
        auto it = doc.find(key);
        return it != doc.end() && it->is_number() ? it->get<double>() : fallback;
    };
    double length = number("length", -1.0);
    // Ten minutes is far beyond any effect; the bound keeps a typo from filling the memory.
    if (!(length >= 0.0 && length <= 600.0)) {
        error = path + ": a sound description needs a \"length\" of 0 to 600 seconds";
        return nullptr;
    }
    double volume = number("volume", 0.5);
    double frequency = number("frequency", 22050);
    double tone = number("tone", 0.0);
    if (!(volume >= 0.0 && volume <= 1.0) || !(frequency >= 1000.0 && frequency <= 192000.0) ||
        !(tone >= 0.0 && tone <= 100000.0)) {
        error = path + ": \"volume\" must be 0 to 1, \"frequency\" 1000 to 192000 and \"tone\" 0 to 100000";
        return nullptr;
    }
    int rate = static_cast<int>(frequency);
    auto noiseIt = doc.find("noise");
    if (noiseIt != doc.end() && !noiseIt->is_boolean()) {
        error = path + ": \"noise\" must be true or false";
        return nullptr;
    }
    bool noise = noiseIt != doc.end() && noiseIt->get<bool>();
    // Noise wins over a tone, and with neither the clip is silent. "frequency" is the sample rate
    // and "tone" the pitch: {"length": 1.5, "tone": 440} makes 33075 samples at 22050.
    if (noise) return CreateNoise("", static_cast<float>(length), static_cast<float>(volume), rate);
    if (tone > 0.0) return CreateTone("", static_cast<float>(tone), static_cast<float>(length), static_cast<float>(volume), rate);
    return CreateSilence("", static_cast<float>(length), rate);
}

}  // namespace engine
