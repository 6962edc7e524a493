/*
 * Queues its dialog, unforced, when a collider tagged Player enters.
 */
#include "dialog/DialogTrigger.h"

#include "dialog/DialogSystem.h"
#include "platform/physics/Collider.h"

ENGINE_REGISTER(DialogTrigger);

void DialogTrigger::OnTriggerEnter(engine::Collider& other) {
    if (_isTriggered || !other.gameObject()->CompareTag("Player")) return;
    // Set before the lookup, so the trigger is spent even with no DialogSystem present.
    _isTriggered = true;
    if (DialogSystem* system = DialogSystem::Instance()) system->AddSequence(dialogSequences, nullptr, nullptr, false);
    if (engine::Collider* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
}
