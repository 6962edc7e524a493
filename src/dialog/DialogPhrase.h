#pragma once

#include <string>

#include "dialog/DialogCharacter.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Fields.h"

// One voiced line of a dialog sequence.
struct DialogPhrase {
    std::string subtitle;                                // the line's text; may be empty
    DialogCharacter character = DialogCharacter::Jack;   // the speaker
    engine::Ref<engine::AudioClip> audioClip;            // the voice line; its length is the phrase's duration
    bool blockInput = false;                             // the player's controls are locked during the line
    float delay = 0.0f;                                  // seconds of pause before the line starts

    void Fields(engine::FieldVisitor& v) {
        v("subtitle", subtitle)("character", character)("audioClip", audioClip)("blockInput", blockInput)(
            "delay", delay);
    }
    // Every phrase needs its clip: the clip's length is how long the line stays up.
    std::string Validate() const {
        if (!audioClip) return "a phrase without a voice clip";
        if (delay < 0.0f) return "a phrase with a negative delay";
        return {};
    }
};
