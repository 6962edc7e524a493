/*
 * Reacts to collisions by the tag of the object hit.
 */
#include "puzzles/FallingObject.h"

#include "core/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "player/stats/PlayerHealth.h"

ENGINE_REGISTER(FallingObject);

void FallingObject::OnCollisionEnter(engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    // A player already marked for destruction is skipped, so another contact before the body is
    // gone brings no second sound or damage.
    if (!other || !other->CompareTag("Player") || other->IsDestroyRequested()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(stopSound.get(), 1.0f, 1.0f, false);
    if (auto* health = other->GetComponent<Vesk::PlayerStats::PlayerHealth>()) health->SetDamage(100.0f);
    Destroy(other);
}
