#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

// Something heavy the wall button drops: it crushes the player it lands on.
class FallingObject : public engine::Behaviour {
public:
    engine::Ref<engine::AudioClip> stopSound;  // played when it lands on the player

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("stopSound", stopSound);
    }

    // On the player: the sound, a deadly hit, and the body is gone. Anything else: nothing.
    void OnCollisionEnter(engine::Collision& collision) override;
};
