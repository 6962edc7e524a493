#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

namespace Vesk {

// Shoves loose physics bodies that the capsule walks into, with a looping push sound.
class VeskPushObject : public engine::Behaviour {
public:
    float forcePush = 1.0f;                   // impulse given per contact
    engine::Ref<engine::AudioClip> pushSound; // loops while something is being pushed

    void Fields(engine::FieldVisitor& v) override;

    void Start() override;
    void OnControllerColliderHit(engine::ControllerColliderHit& hit) override;
    void OnDisable() override;

private:
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace Vesk
