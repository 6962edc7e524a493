#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

// Drops chickens one after another around a point, then Jack is scared (Level1_OhShit).
class ChickenFall : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> fallPosition;   // where the chickens come from; each lands within 2 units on x and z
    engine::Ref<engine::GameObject> chickenPrefab; // template carrying a Chicken
    int chickenCount = 0;                          // chickens dropped
    float delay = 0.0f;                            // seconds between chickens
    engine::Ref<engine::AudioClip> startSound;     // played when the fall starts

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("fallPosition", fallPosition)("chickenPrefab", chickenPrefab)("chickenCount", chickenCount)("delay", delay)(
            "startSound", startSound);
    }
    static void Methods(engine::MethodTable<ChickenFall>& m) { m("StartFall", &ChickenFall::StartFall); }

    // Starts the fall (a scene event).
    void StartFall();

private:
    engine::Coroutine Fall();
};
