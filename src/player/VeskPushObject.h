#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

namespace Vesk {

// Shoves loose physics bodies that the capsule walks into, with a looping push sound.
class VeskPushObject : public engine::Behaviour {
public:
    float forcePush = 1.0f;                    // impulse given per contact
    engine::Ref<engine::AudioClip> pushSound;  // loops while something is being pushed

    void Fields(engine::FieldVisitor& v) override;

    // Sets the body's audio source up for the loop.
    void Start() override;
    // Starts or stops the loop by what this frame's moves touched.
    void LateUpdate() override;
    // Shoves a loose body the capsule ran into.
    void OnControllerColliderHit(engine::ControllerColliderHit& hit) override;
    // Silences the source.
    void OnDisable() override;

private:
    // Whether the loop started here is still on; the source also plays the state sounds.
    bool PushSoundPlaying() const;

    engine::Ref<engine::AudioSource> audioSource;
    bool _pushing = false;        // the loop was started here
    bool _pushContact = false;    // this frame's moves touched a loose body
    bool _blockedContact = false; // this frame's moves touched something that cannot be pushed
};

}  // namespace Vesk
