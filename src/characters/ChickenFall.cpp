/*
 * StartFall runs a coroutine that plays one sound, spawns the chickens with a pause after each,
 * and queues the dialogue once the last pause is over.
 */
#include "characters/ChickenFall.h"

#include "core/SoundManager.h"
#include "dialog/DialogSystem.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"

using namespace engine;

ENGINE_REGISTER(ChickenFall);

void ChickenFall::StartFall() { StartCoroutine(Fall()); }

Coroutine ChickenFall::Fall() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(startSound.get(), 1.0f, 1.0f, false);
    for (int i = 0; i < chickenCount; ++i) {
        if (chickenPrefab && fallPosition) {
            // Whole-unit offsets of -2 to 1 on x and z.
            Vector3 offset(static_cast<float>(Random::Range(-2, 2)), 0.0f, static_cast<float>(Random::Range(-2, 2)));
            Instantiate(chickenPrefab.get(), fallPosition->position() + offset, chickenPrefab->transform()->rotation());
        }
        // The last chicken is followed by a wait too: 5 chickens at 0.5 s put the dialogue 2.5 s
        // after the start.
        co_await WaitForSeconds(delay);
    }
    if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->AddSequence(DialogType::Level1_OhShit);
}
