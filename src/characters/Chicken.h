#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

// A chicken dropped from above: pushed down on its first frame, it splats on the first thing
// tagged "Ground" it hits, leaves blood there and lies still. Needs a rigid body and a box collider.
class Chicken : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> bloodPrefab;   // left where it lands, with the template's rotation
    engine::Ref<engine::AudioClip> deathSound;     // played when it lands
    float downForce = 1.0f;                        // downward impulse on the first frame, N s

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("bloodPrefab", bloodPrefab)("deathSound", deathSound)("downForce", downForce);
    }

    // Pushes the body down.
    void Start() override;
    // On the ground: blood, the sound, and the body and collider go.
    void OnCollisionEnter(engine::Collision& collision) override;

    bool isDead() const { return _isDead; }

private:
    bool _isDead = false;
};
