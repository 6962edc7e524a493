/*
 * Turns the player's entry into the trigger into a step reported to the level script. The place
 * does not judge the step itself; its look is set from outside through SetLightAuraActive.
 */
#include "puzzles/MagicPlace.h"

#include "dialog/DialogSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "puzzles/IMagicPlaceLevel.h"

ENGINE_REGISTER(MagicPlace);

// Shared by all places, so the hint comes with the first step on whichever place that is.
engine::RunStatic<bool> MagicPlace::isFirst{true};

void MagicPlace::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject() && other.gameObject()->CompareTag("Player")) ActivatePlace();
}

void MagicPlace::ActivatePlace() {
    if (isFirst.value) {
        if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->AddSequence(DialogType::C3_Level3_Points, [] {});
        // Cleared even when there is no DialogSystem, so the next step does not try the hint
        // again.
        isFirst.value = false;
    }
    if (IMagicPlaceLevel* level = FindObjectOfType<IMagicPlaceLevel>())
        level->ActivatePlace(this);
    else
        engine::Debug::LogWarning("MagicPlace: no level in the scene takes the step");
}

void MagicPlace::SetLightAuraActive(bool active) {
    if (auraLight) auraLight->SetActive(active);
    if (auraDark) auraDark->SetActive(!active);
}
