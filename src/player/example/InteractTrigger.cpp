/*
 * Filters trigger entries by tag, so derived zones are handed only colliders whose object carries
 * PlayerTag.
 */
#include "player/example/InteractTrigger.h"

#include "platform/physics/Collider.h"

namespace Vesk::Example {

ENGINE_REGISTER(Vesk::Example::InteractTrigger);

void InteractTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->CompareTag(PlayerTag)) TriggerAction(other);
}

}  // namespace Vesk::Example
