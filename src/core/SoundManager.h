#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

// Fire-and-forget sounds that outlive their callers and scene changes, and the voice line
// player. One per run: a second one destroys its own object.
class SoundManager : public engine::Behaviour {
public:
    // The background music; the scene drives it.
    engine::Ref<engine::AudioSource> music;
    // The source voice lines play on.
    engine::Ref<engine::AudioSource> voice;
    // Template holding one audio source, copied for every one-shot sound.
    engine::Ref<engine::GameObject> soundPrefab;

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("music", music)("voice", voice)("soundPrefab", soundPrefab);
    }

    // The live sound manager, or null.
    static SoundManager* Instance() { return s_instance.value.get(); }

    // Claims Instance and keeps the object across scene loads; a second one destroys itself.
    void Awake() override;

    // Plays a clip once on a copy of the template that removes itself after the clip's length;
    // `fade` lowers its volume to 0 over that length. No clip: nothing.
    void PlayClip(engine::AudioClip* clip, float volume, float pitch, bool fade);
    // Plays a voice line, unless one is playing (the new one is dropped, not queued).
    void Say(engine::AudioClip* clip);

private:
    static engine::RunStatic<engine::Ref<SoundManager>> s_instance;
};
