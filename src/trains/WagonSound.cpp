/*
 * Plays a wagon's clip and compares the marks in the scene with the expected ones.
 */
#include "trains/WagonSound.h"

#include "core/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "trains/IPaintedMark.h"

ENGINE_REGISTER(WagonSound);

void WagonSound::PlaySound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(currentSound.get(), 1.0f, 1.0f, false);
}

bool WagonSound::isMarked() const {
    const IPaintedMark* mark = GetComponentInChildren<IPaintedMark>(true);
    return mark && mark->IsMarked();
}

bool WagonSound::AreMarksRight() {
    // The first mismatch of either kind decides; with no sound wagons there is none, and the
    // result is true.
    for (const WagonSound* wagon : FindObjectsOfType<WagonSound>())
        if (wagon->isMarked() != wagon->isTrueWagon) return false;
    return true;
}
