/*
 * Forwards to the dialog system by type; without a system, `action` never runs.
 */
#include "dialog/DialogSequence.h"

#include "dialog/DialogSystem.h"

ENGINE_REGISTER(DialogSequence);

void DialogSequence::PlayDialog(std::function<void()> action) {
    if (DialogSystem* system = DialogSystem::Instance()) system->AddSequence(dialogType, std::move(action), nullptr, false);
}
