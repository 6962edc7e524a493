/*
 * Drives one train against its own forward axis each frame and turns what it runs into, told apart
 * by tag, into an outcome. Hitting the player ends the run: PlayerGameOver deals the damage and
 * throws the view loose, then Explosion removes this train. Walls and stop markers are passed on
 * to the scene's TrainsController, which holds the pairs and the spawning flag; when there is
 * none, that step is skipped.
 */
#include "trains/ThomasController.h"

#include "core/SoundManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "player/camera/VeskCameraRotation.h"
#include "player/stats/PlayerHealth.h"
#include "trains/TrainsController.h"

using namespace engine;

ENGINE_REGISTER(ThomasController);

void ThomasController::Start() {
    if (!_player) _player = GameObject::FindWithTag("Player");
}

void ThomasController::Update() { Move(); }

void ThomasController::OnCollisionEnter(Collision& collision) {
    GameObject* other = collision.gameObject();
    if (!other) return;
    if (other->CompareTag("Player")) {
        // PlayerGameOver works on _player, not on the collision, so a player that Start did not
        // find is taken from the hit.
        if (!_player) _player = other;
        PlayerGameOver();
        Explosion();
    }
    if (other->CompareTag("Wall"))
        if (auto* controller = FindObjectOfType<TrainsController>()) controller->DestroyTupleWithTrain(this);
    if (other->CompareTag("StopSpawn"))
        if (auto* controller = FindObjectOfType<TrainsController>()) {
            controller->FadeSound(0.0f);
            // Pairs already placed run on; only later calls to SpawnNewTrains are turned away.
            controller->SetSpawning(false);
        }
}

void ThomasController::SetNumber(const std::string& number) {
    if (numberText1) numberText1->text = number;
    if (numberText2) numberText2->text = number;
}

void ThomasController::SpawnNew() {
    if (auto* controller = FindObjectOfType<TrainsController>()) controller->SpawnNewTrains();
}

void ThomasController::Move() {
    // At speed 5 a frame of 0.02 s moves the train 0.1 units.
    transform()->SetPosition(transform()->position() - transform()->forward() * (speed * Time::deltaTime()));
}

void ThomasController::PlayerGameOver() {
    if (auto* controller = FindObjectOfType<TrainsController>()) controller->StopSpawn();
    GameObject* player = _player.get();
    // A second hit on a player already due for destruction must not tear off another child.
    if (!player || player->IsDestroyRequested()) return;
    if (auto* health = player->GetComponent<Vesk::PlayerStats::PlayerHealth>()) health->SetDamage(100.0f);
    if (player->transform()->childCount() > 0) {
        // The view comes loose from the body and tumbles away as the death view.
        Transform* holder = player->transform()->GetChild(0);
        if (auto* rotation = holder->GetComponent<Vesk::VeskCameraRotation>()) DestroyImmediate(rotation);
        holder->SetParent(nullptr, true);
        auto* body = holder->gameObject()->AddComponent<Rigidbody>();
        auto* box = holder->gameObject()->AddComponent<BoxCollider>();
        box->SetSize({0.3f, 0.3f, 0.3f});
        const float f = playerExplosionForce;
        // The upward push is fixed and the sideways ones are random: with f = 100, rolls of 0.5
        // and -0.2 give (50, 100, -20).
        body->AddForce({Random::Range(-1.0f, 1.0f) * f, f, Random::Range(-1.0f, 1.0f) * f}, ForceMode::Force);
    }
    Destroy(player);
}

void ThomasController::Explosion() {
    if (explosion) {
        GameObject* effect = Instantiate(explosion.get(), transform()->position() + Vector3(0.0f, 2.0f, 0.0f),
                                         explosion->transform()->rotation());
        Destroy(effect, ExplosionLifetime);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(explosionSound.get(), 1.0f, 1.0f, false);
    Destroy(gameObject());
}
