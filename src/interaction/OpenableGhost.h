#pragma once

#include "interaction/OpenableCharacter.h"
#include "platform/audio/AudioSource.h"

// The ghost that jumps out of its wagon when it opens: a scream, a red room, and back down.
class OpenableGhost : public OpenableCharacter {
public:
    engine::Ref<engine::AudioSource> ghostSound;  // the scream

    void Fields(engine::FieldVisitor& v) override {
        OpenableCharacter::Fields(v);
        v("ghostSound", ghostSound);
    }
    static void Methods(engine::MethodTable<OpenableGhost>& m) { m("Scream", &OpenableGhost::Scream); }

    // Screams, turns the ambient light red and rises; sinks back with the light restored.
    void Scream();
};
