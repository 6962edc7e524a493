#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

// A wagon of the sound level: it plays its sound when asked, knows whether the player must mark
// it, and reads whether he has (the double mark on it shows true).
class WagonSound : public engine::Behaviour {
public:
    engine::Ref<engine::AudioClip> currentSound;  // what the wagon sounds like
    bool isTrueWagon = false;                     // one of the wagons the player must mark

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("currentSound", currentSound)("isTrueWagon", isTrueWagon);
    }
    static void Methods(engine::MethodTable<WagonSound>& m) { m("PlaySound", &WagonSound::PlaySound); }

    // Plays currentSound through the sound manager.
    void PlaySound();
    // Whether the mark among the wagon's children shows true; false without a mark.
    bool isMarked() const;

    // Whether the player marked exactly the right wagons: no true wagon of the scene unmarked
    // and no other one marked (the sound level opens its door on this).
    static bool AreMarksRight();
};
