#pragma once

#include "characters/AnimatedJack.h"
#include "platform/audio/AudioSource.h"

// The dancing Jack: his music plays until he gets what he wants, then fades out over 1 s.
class JackDancing : public AnimatedJack {
public:
    engine::Ref<engine::AudioSource> audioSource;  // his music

    void Fields(engine::FieldVisitor& v) override {
        AnimatedJack::Fields(v);
        v("audioSource", audioSource);
    }

    // Fades his music out, then walks to his place.
    void Interact() override;
};
