#include "interaction/ActionTrigger.h"

#include "platform/physics/Collider.h"

ENGINE_REGISTER(ActionTrigger);

void ActionTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (_isTriggered && !isRepeatable) return;
    // An entry while the pack does not hold leaves the trigger armed.
    if (conditionPack && !conditionPack->Check()) return;
    _isTriggered = true;
    action.Invoke();
}
