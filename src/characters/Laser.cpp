/*
 * Takes health once per trigger entry, so staying inside costs nothing more. The health lookup is
 * repeated on contact if Start found none.
 */
#include "characters/Laser.h"

#include "platform/physics/Collider.h"
#include "player/stats/PlayerHealth.h"

ENGINE_REGISTER(Laser);

void Laser::Start() { _playerHealth = FindObjectOfType<Vesk::PlayerStats::PlayerHealth>(); }

void Laser::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (!_playerHealth) _playerHealth = FindObjectOfType<Vesk::PlayerStats::PlayerHealth>();
    if (_playerHealth) _playerHealth->SetDamage(static_cast<float>(damage));
}
