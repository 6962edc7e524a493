/*
 * Passes healValue to the PlayerHealth on the entering object, once per entry; an object without
 * that component is left alone.
 */
#include "player/example/HealZone.h"

#include "platform/physics/Collider.h"
#include "player/stats/PlayerHealth.h"

namespace Vesk::Example {

ENGINE_REGISTER(Vesk::Example::HealZone);

void HealZone::TriggerAction(engine::Collider& other) {
    if (auto* health = other.gameObject()->GetComponent<PlayerStats::PlayerHealth>()) health->SetHeal(healValue);
}

}  // namespace Vesk::Example
