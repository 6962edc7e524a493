#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "trains/Wagon.h"

// A wagon with a coin inside: each use shakes it; the third breaks it open in an explosion
// that leaves the coin lying where the wagon stood.
class WagonCoin : public Wagon {
public:
    engine::Ref<engine::GameObject> explosion;       // effect template made where it breaks
    engine::Ref<engine::GameObject> coin;            // coin pickup template left behind
    engine::Ref<engine::AudioClip> explosionSound;   // played as it bursts
    int hp = 3;                                      // uses left until it breaks

    void Fields(engine::FieldVisitor& v) override {
        Wagon::Fields(v);
        v("explosion", explosion)("coin", coin)("explosionSound", explosionSound)("hp", hp);
    }
    static void Methods(engine::MethodTable<WagonCoin>& m) { Wagon::Methods(m); }

    // Shakes; at no hp left, bursts (scales away over 0.2 s) and drops the coin.
    void Interact() override;

private:
    void Burst();
    bool _breaking = false;  // the burst has begun
};
