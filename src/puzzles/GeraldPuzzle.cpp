/*
 * Tracks the body by the active state of its limb objects, with no separate count. AddLimb
 * switches a limb on and, once CheckPuzzle holds, opens the body's collider. ApplyAliver tests the
 * same state again before it swaps the pieces for the living Gerald, so calling it early does
 * nothing.
 */
#include "puzzles/GeraldPuzzle.h"

#include "core/SaveManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/Inventory.h"
#include "interaction/PlayerController.h"
#include "platform/core/Debug.h"
#include "platform/input/Keyboard.h"

ENGINE_REGISTER(GeraldPuzzle);

void GeraldPuzzle::Update() {
    engine::Keyboard* keyboard = engine::Keyboard::current();
    if (keyboard && keyboard->key(engine::Key::F).wasPressedThisFrame() && SaveManager::debugMode()) ApplyAliver();
}

void GeraldPuzzle::AddLimb(int index) {
    if (index < 0 || index >= static_cast<int>(limbs.size())) {
        engine::Debug::LogWarning("GeraldPuzzle: there is no limb " + std::to_string(index));
        return;
    }
    if (limbs[index]) limbs[index]->SetActive(true);
    if (!CheckPuzzle()) return;
    auto* player = FindObjectOfType<PlayerController>();
    bool hasAspirin = player && player->inventory && player->inventory->HasItem(ItemType::Aspirin);
    // A player who already carries the aspirin gets no dialog; the collider below is enabled
    // either way.
    if (!hasAspirin && !isDialogPlayed) {
        if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->AddSequence(DialogType::Level4_PutLimbs);
        isDialogPlayed = true;
    }
    if (aliverCollider) aliverCollider->SetEnabled(true);
}

bool GeraldPuzzle::CheckPuzzle() const {
    // An unset limb counts as missing, so all four must be assigned for the body to become whole.
    for (const auto& limb : limbs)
        if (!limb || !limb->activeSelf()) return false;
    return true;
}

void GeraldPuzzle::ApplyAliver() {
    // Alive is final: a second call (the debug key again) must not bring back his dialog and key.
    if (!CheckPuzzle() || (geraldParts && !geraldParts->activeSelf())) return;
    // The inactive pieces are also what the check above reads as already alive.
    if (geraldParts) geraldParts->SetActive(false);
    if (geraldAvlie) geraldAvlie->SetActive(true);
    if (auto* player = FindObjectOfType<PlayerController>()) player->SetControlsOn(false);
}
