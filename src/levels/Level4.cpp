/*
 * Fades the rain by tween and opens the exit gate when no lock in the scene remains closed.
 */
#include "levels/Level4.h"

#include "interaction/Lock.h"
#include "platform/tween/Tween.h"

ENGINE_REGISTER(Level4);

namespace {
constexpr float kRainFade = 1.0f;
}

void Level4::SetRainSound(bool value) {
    if (!rainSound) return;
    // Ends a fade still running, so two tweens never pull at one volume.
    engine::Tween::Kill(rainSound.get());
    engine::Tween::Volume(rainSound.get(), value ? 1.0f : 0.0f, kRainFade);
}

void Level4::CheckLocks() {
    if (!exitGate || exitGate->isOpened) return;
    for (Lock* lock : FindObjectsOfType<Lock>())
        if (!lock->isOpened) return;
    exitGate->Interact();
}
