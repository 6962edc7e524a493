#pragma once

#include "characters/ISoundWagonLevel.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"

// The sound-wagon yard of chapter 3: the player marks the wagons that play music and uses the
// spinning cat; when exactly those are marked the cat dances long and the door swings open.
class C3_Level4 : public engine::Behaviour, public ISoundWagonLevel {
public:
    engine::Ref<engine::AudioClip> openDoorSound;  // the doors' swing; its length is the swing's
    engine::Ref<engine::AudioClip> correctSound;   // the chime of the right marks
    engine::Ref<engine::GameObject> doorLeft;      // turns to (0, -90, 0)
    engine::Ref<engine::GameObject> doorRight;     // turns to (0, 90, 0)
    bool shuffleWagons = false;                    // deal the sound wagons new places on the first frame

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("openDoorSound", openDoorSound)("correctSound", correctSound)("doorLeft", doorLeft)("doorRight", doorRight)(
            "shuffleWagons", shuffleWagons);
    }
    static void Methods(engine::MethodTable<C3_Level4>& m) {
        m("OpenDoor", &C3_Level4::OpenDoor)("CheckMarks", &C3_Level4::CheckMarks);
    }

    // The opening lines at the shut door; the wagons dealt new places when asked.
    void Start() override;
    // Debug mode: O opens the door.
    void Update() override;

    // True exactly when every true sound wagon is marked and no other one is.
    bool CheckMarks() override;
    // The chime, the "OpenWin" interstitial, and a second later the doors, their sound and the
    // closing lines. Not guarded: every call repeats all of it.
    void OpenDoor() override;

private:
    void ShuffleWagons();
    engine::Coroutine SwingDoors();
};
