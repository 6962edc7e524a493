#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

// Sends a line of toys, one after another, then Jack is scared (Level1_OhShit).
class ToyController : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> firstToyPosition;  // where the first toy appears; the next ones 2 units on along z
    engine::Ref<engine::GameObject> toyPrefab;        // the toy's template
    int toyCount = 0;                                 // toys sent
    float delay = 0.0f;                               // seconds between toys
    engine::Ref<engine::AudioClip> startTrainSound;   // played when the toys start
    engine::Ref<engine::AudioClip> startSound;        // the wolves (PlayWolfs)

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("firstToyPosition", firstToyPosition)("toyPrefab", toyPrefab)("toyCount", toyCount)("delay", delay)(
            "startTrainSound", startTrainSound)("startSound", startSound);
    }
    static void Methods(engine::MethodTable<ToyController>& m) {
        m("CreateToys", &ToyController::CreateToys)("PlayWolfs", &ToyController::PlayWolfs)(
            "PlayDialog", &ToyController::PlayDialog);
    }

    // Starts the toys (a scene event); the dialog follows after delay × toyCount seconds.
    void CreateToys();
    // Plays the wolves (a scene event).
    void PlayWolfs();
    // Queues Jack's scared lines.
    void PlayDialog();

private:
    engine::Coroutine SendToys();
};
