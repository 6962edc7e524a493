#pragma once

#include "interaction/ILockChecker.h"
#include "interaction/Openable.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

// Gerald's rooms: the rain outside fades in and out as the player walks between the rooms
// (scene triggers call SetRainSound), and the bars before the exit door swing open once the
// padlock on them is open.
class Level4 : public engine::Behaviour, public ILockChecker {
public:
    engine::Ref<engine::AudioSource> rainSound;   // the rain loop
    engine::Ref<Openable> exitGate;               // the barred gate before the exit door, opened by the level only

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("rainSound", rainSound)("exitGate", exitGate);
    }
    static void Methods(engine::MethodTable<Level4>& m) { m("SetRainSound", &Level4::SetRainSound); }

    // Fades the rain in (true) or out over 1 s, from wherever its volume is now.
    void SetRainSound(bool value);
    // Once every padlock of the scene is open, the gate swings open.
    void CheckLocks() override;
};
