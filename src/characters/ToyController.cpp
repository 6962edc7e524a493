/*
 * Spawns toys from a coroutine while a separate timer queues the dialog; CreateToys starts both
 * together.
 */
#include "characters/ToyController.h"

#include "core/SoundManager.h"
#include "dialog/DialogSystem.h"
#include "platform/core/Transform.h"

using namespace engine;

ENGINE_REGISTER(ToyController);

namespace {

void Play(AudioClip* clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clip, 1.0f, 1.0f, false);
}

}  // namespace

void ToyController::CreateToys() {
    StartCoroutine(SendToys());
    Play(startTrainSound.get());
    // Matches the coroutine's total wait: 5 toys at 2 s give 10 s, one delay after the last toy
    // appears.
    Invoke("PlayDialog", delay * static_cast<float>(toyCount));
}

void ToyController::PlayWolfs() { Play(startSound.get()); }

void ToyController::PlayDialog() {
    if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->AddSequence(DialogType::Level1_OhShit);
}

Coroutine ToyController::SendToys() {
    for (int i = 0; i < toyCount; ++i) {
        if (toyPrefab && firstToyPosition)
            Instantiate(toyPrefab.get(), firstToyPosition->position() + Vector3(0.0f, 0.0f, 2.0f * i), Quaternion::identity());
        // Waits even when nothing could be spawned, so the timing stays the same.
        co_await WaitForSeconds(delay);
    }
}
