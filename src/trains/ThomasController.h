#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

// One train of the tunnel: runs toward the player, shows its pair's digit on two plates,
// blows up on the player (whose view tumbles away), and leaves at the wall behind him.
class ThomasController : public engine::Behaviour {
public:
    float speed = 5.0f;                                 // units per second, against the train's forward
    engine::Ref<engine::GameObject> explosion;          // effect template made where the train blows up
    engine::Ref<engine::AudioClip> explosionSound;      // played when it blows up
    engine::Ref<engine::TextMesh> numberText1;          // digit on the front plate
    engine::Ref<engine::TextMesh> numberText2;          // digit on the side plate
    float playerExplosionForce = 100.0f;                // push on the player's tumbling view (force, one fixed step)

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("speed", speed)("explosion", explosion)("explosionSound", explosionSound)("numberText1", numberText1)(
            "numberText2", numberText2)("playerExplosionForce", playerExplosionForce);
    }
    static void Methods(engine::MethodTable<ThomasController>& m) {
        m("SpawnNew", &ThomasController::SpawnNew)("Explosion", &ThomasController::Explosion);
    }

    // Seconds an explosion effect stays before it is cleared away.
    static constexpr float ExplosionLifetime = 3.0f;

    // Finds the player.
    void Start() override;
    // Runs on.
    void Update() override;
    // The player: he dies and the train blows up. "Wall": the pair leaves. "StopSpawn": no more pairs.
    void OnCollisionEnter(engine::Collision& collision) override;

    // Writes the digit on both plates.
    void SetNumber(const std::string& number);
    // Asks the scene's train controller for the next pair.
    void SpawnNew();
    // Moves the train by one frame.
    void Move();
    // Kills the player: the spawning stops, his view comes loose and tumbles away, the body goes.
    void PlayerGameOver();
    // The effect and its sound, and the train is gone.
    void Explosion();

private:
    engine::Ref<engine::GameObject> _player;
};
