/*
 * Turns voice ids into OpenAL sources and buffers. Start gets the clip's buffer, takes a source,
 * applies the settings, plays it and returns a new id; later calls look that id up and do nothing
 * when it is gone. A stopped voice gives its source to _freeSources for the next one, while a
 * buffer stays until its clip changes, is forgotten or the device closes. If opening fails,
 * _context stays null and Start returns 0, which is no voice's id.
 */
#include "platform/audio/OpenALAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace engine {

namespace {

ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

// Our space is left-handed with z forward; OpenAL's is right-handed with -z forward.
void ToAL(Vector3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // Flipping one axis changes the handedness: a point 5 units ahead, (0, 0, 5), becomes (0, 0,
    // -5).
    out[2] = -v.z;
}

}  // namespace

// ---- OpenAL device ----

OpenALAudioDevice::OpenALAudioDevice() : OpenALAudioDevice(false, 0) {}

OpenALAudioDevice::OpenALAudioDevice(bool loopback, int frequency) {
    // Room is set aside up front, so these containers need not grow during play until more than
    // kVoicesAhead voices are in use.
    _voices.reserve(kVoicesAhead);
    _voiceNodes.Reserve(kVoicesAhead);
    _freeSources.reserve(kVoicesAhead);
    Open(loopback, frequency);
}

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::CreateLoopback(int frequency) {
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(true, frequency));
}

void OpenALAudioDevice::Open(bool loopback, int frequency) {
    _loopback = loopback;
    // OpenAL reads pairs of values up to a 0. All zeros means no wishes, and the context is then
    // created with a null list.
    ALCint attributes[16] = {0};
    if (loopback) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            _error = "OpenAL has no loopback rendering";
            return;
        }
        // Extension functions are not linked directly; they are looked up by name at run time and
        // may come back null.
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        _device = open ? open(nullptr) : nullptr;
        ALCint list[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                         ALC_FREQUENCY, frequency, 0};
        std::copy(std::begin(list), std::end(list), attributes);
    } else {
        _device = alcOpenDevice(nullptr);
    }
    if (!_device) {
        _error = "no audio output device could be opened";
        return;
    }
    _context = alcCreateContext(Dev(_device), attributes[0] ? attributes : nullptr);
    if (!_context || !alcMakeContextCurrent(Ctx(_context))) {
        _error = "the audio device refused a context";
        // The context goes before the device it belongs to. Both pointers are cleared so that ok()
        // reports false and the destructor has nothing left to free.
        if (_context) alcDestroyContext(Ctx(_context));
        _context = nullptr;
        alcCloseDevice(Dev(_device));
        _device = nullptr;
        return;
    }
    // Gain is full up to the minimum distance, then falls as minimum over distance, and stops
    // falling at the maximum. With a minimum of 1, a source 4 units away plays at 0.25.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

OpenALAudioDevice::~OpenALAudioDevice() {
    if (!_context) return;
    alcMakeContextCurrent(Ctx(_context));
    // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still
    // uses.
    for (auto& [id, source] : _voices) {
        alSourceStop(source.id);
        alDeleteSources(1, &source.id);
    }
    for (unsigned int s : _freeSources) alDeleteSources(1, &s);
    for (auto& [clip, buffer] : _buffers) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Ctx(_context));
    alcCloseDevice(Dev(_device));
}

bool OpenALAudioDevice::Render(int frames, std::vector<int16_t>& out) {
    if (!_context || !_loopback || frames <= 0) return false;
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(Dev(_device), "alcRenderSamplesSOFT"));
    if (!render) return false;
    // A stereo frame is two samples, so 480 frames need 960 values.
    out.assign(static_cast<size_t>(frames) * 2, 0);
    render(Dev(_device), out.data(), frames);
    return true;
}

bool OpenALAudioDevice::IsSourcePlaying(uint32_t voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.id, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

unsigned int OpenALAudioDevice::BufferFor(const AudioClip& clip) {
    if (clip.data().empty()) return 0;
    // This adds an entry with id 0 for a clip not seen before; it is taken out again if no buffer
    // can be made.
    Buffer& b = _buffers[&clip];
    if (b.id != 0 && b.version == clip.dataVersion()) return b.id;
    if (b.id != 0) {
        // New samples: voices still on the old ones stop first.
        for (auto it = _voices.begin(); it != _voices.end();) {
            if (it->second.clip == &clip) {
                unsigned int id = it->second.id;
                it = _voices.erase(it);
                alSourceStop(id);
                alSourcei(id, AL_BUFFER, 0);
                _freeSources.push_back(id);
            } else {
                ++it;
            }
        }
        // OpenAL deletes a buffer only when no source holds it, which is why the loop above
        // detached each one.
        alDeleteBuffers(1, &b.id);
        b.id = 0;
    }
    // Clears any older error, so that the check below speaks only of alGenBuffers.
    alGetError();
    alGenBuffers(1, &b.id);
    if (alGetError() != AL_NO_ERROR) {
        _buffers.erase(&clip);
        return 0;
    }
    ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(b.id, format, clip.data().data(), static_cast<ALsizei>(clip.data().size() * sizeof(int16_t)),
                 clip.frequency());
    b.version = clip.dataVersion();
    return b.id;
}

unsigned int OpenALAudioDevice::TakeSource() {
    if (!_freeSources.empty()) {
        unsigned int s = _freeSources.back();
        _freeSources.pop_back();
        return s;
    }
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    return alGetError() == AL_NO_ERROR ? s : 0;  // out of voices: this one stays silent
}

void OpenALAudioDevice::Apply(unsigned int source, const VoiceSettings& settings) {
    alSourcef(source, AL_GAIN, std::max(settings.gain, 0.0f));
    // OpenAL's pitch has to be above zero, so a speed of 0 is sent as 0.001.
    alSourcef(source, AL_PITCH, std::max(settings.pitch, 0.001f));
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    // A source that is not placed sits at the zero position relative to the listener, so it
    // follows the ears and does not fade with distance.
    alSourcei(source, AL_SOURCE_RELATIVE, settings.spatial ? AL_FALSE : AL_TRUE);
    ALfloat p[3] = {0, 0, 0};
    if (settings.spatial) ToAL(settings.position, p);
    alSourcefv(source, AL_POSITION, p);
    alSourcef(source, AL_REFERENCE_DISTANCE, std::max(settings.minDistance, 0.0f));
    // The maximum is kept from falling below the minimum: 10 and 5 give 10 for both.
    alSourcef(source, AL_MAX_DISTANCE, std::max(settings.maxDistance, settings.minDistance));
}

uint32_t OpenALAudioDevice::Start(const AudioClip& clip, float offset, const VoiceSettings& settings) {
    if (!_context) return 0;
    alcMakeContextCurrent(Ctx(_context));
    unsigned int buffer = BufferFor(clip);
    if (!buffer) return 0;
    unsigned int source = TakeSource();
    if (!source) return 0;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Settings go in before the source plays, because a reused source still carries those of its
    // previous voice.
    Apply(source, settings);
    if (offset > 0.0f) alSourcef(source, AL_SEC_OFFSET, offset);
    alSourcePlay(source);
    // Ids count up from 1 rather than reusing the AL source number, so an old id does not reach
    // the voice that now has its source.
    uint32_t id = _next++;
    _voiceNodes.Insert(_voices, id, Source{source, &clip});
    return id;
}

void OpenALAudioDevice::Update(uint32_t voice, const VoiceSettings& settings) {
    auto it = _voices.find(voice);
    if (it != _voices.end()) Apply(it->second.id, settings);
}

void OpenALAudioDevice::SetPaused(uint32_t voice, bool paused) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    // alSourcePlay on a paused source goes on from where it stopped.
    if (paused) alSourcePause(it->second.id);
    else alSourcePlay(it->second.id);
}

void OpenALAudioDevice::Seek(uint32_t voice, float seconds) {
    auto it = _voices.find(voice);
    if (it != _voices.end()) alSourcef(it->second.id, AL_SEC_OFFSET, std::max(seconds, 0.0f));
}

void OpenALAudioDevice::Stop(uint32_t voice) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    // The source number is copied first, since erasing the entry makes the iterator invalid.
    unsigned int id = it->second.id;
    _voiceNodes.Erase(_voices, it);
    alSourceStop(id);
    // Detaching the buffer lets it be deleted later while this source waits in the free list.
    alSourcei(id, AL_BUFFER, 0);
    _freeSources.push_back(id);
}

void OpenALAudioDevice::SetListener(Vector3 position, Quaternion rotation, float volume) {
    if (!_context) return;
    ALfloat p[3];
    ToAL(position, p);
    alListenerfv(AL_POSITION, p);
    // OpenAL takes six numbers here: the forward direction, then the up direction.
    ALfloat orientation[6];
    ToAL(rotation * Vector3::forward(), orientation);
    ToAL(rotation * Vector3::up(), orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, std::max(volume, 0.0f));
}

// Buffers are found by the clip's address, so the entry has to go with the clip; a new clip at the
// same address could otherwise match the old sound.
void OpenALAudioDevice::ForgetClip(const AudioClip& clip) {
    for (auto it = _voices.begin(); it != _voices.end();) {
        if (it->second.clip == &clip) {
            unsigned int id = it->second.id;
            it = _voices.erase(it);
            alSourceStop(id);
            alSourcei(id, AL_BUFFER, 0);
            _freeSources.push_back(id);
        } else {
            ++it;
        }
    }
    auto b = _buffers.find(&clip);
    if (b != _buffers.end()) {
        alDeleteBuffers(1, &b->second.id);
        _buffers.erase(b);
    }
}

}  // namespace engine
