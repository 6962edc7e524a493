#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace engine {

class AudioDevice;

// Plays clips on its object. Timing follows the clip's length and the pitch on the engine's
// own clock (real time, as sound does), the same with or without a sound card.
class AudioSource : public Behaviour {
public:
    Ref<AudioClip> clip;             // the clip Play starts
    float volume = 1.0f;             // 0..1
    float pitch = 1.0f;              // playback speed (-3..3); 0.5 makes a clip last twice as long
    bool loop = false;               // Play repeats the clip until Stop
    bool playOnAwake = true;         // plays `clip` whenever the object becomes active
    bool mute = false;               // keeps time but makes no sound
    float spatialBlend = 0.0f;       // 0: heard as it is; 1: placed at the object in the world
    float minDistance = 1.0f;        // world units of full volume when placed
    float maxDistance = 500.0f;      // world units past which it fades no further
    bool ignoreListenerPause = false;  // keeps playing while AudioListener::pause is set
    int priority = 128;              // 0 most important .. 256 least

    void Fields(FieldVisitor& v) override;
    // Scene call lists (a button's click sound) start and stop a source by name.
    static void Methods(MethodTable<AudioSource>& m) { m("Play", &AudioSource::Play)("Stop", &AudioSource::Stop); }

    void OnEnable() override;
    void OnDisable() override;

    // Plays `clip` from the start (again, when it already plays).
    void Play();
    // Plays `clip` after `delay` seconds; it counts as playing while it waits.
    void PlayDelayed(float delay);
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays another clip once over whatever plays, at this source's volume times `volumeScale`.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    // Plays a clip at a point from a temporary object that removes itself when done.
    static void PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume = 1.0f);

    // Whether the clip or a one-shot is playing (false while paused).
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const { return static_cast<float>(_main.time); }
    void SetTime(float seconds);

    // ---- engine side ----
    // Moves the clocks on by `dt` seconds of real time.
    void Advance(double dt);
    // Pushes volume, pitch and position to the device.
    void Sync(AudioDevice& device);
    int systemIndex = -1;

private:
    struct Voice {
        Ref<AudioClip> clip;
        double time = 0.0;
        double delay = 0.0;
        float volumeScale = 1.0f;
        bool active = false;
        bool paused = false;
        bool oneShot = false;
        uint32_t deviceVoice = 0;
    };

    void Begin(Voice& voice, AudioClip* c, double delay, float volumeScale, bool oneShot);
    void End(Voice& voice);
    void AdvanceVoice(Voice& voice, double dt);
    void StartOnDevice(Voice& voice);
    float effectivePitch() const;

    Voice _main;
    std::vector<Voice> _oneShots;
};

}  // namespace engine
