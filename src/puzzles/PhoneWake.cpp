/*
 * A one-way latch: the flag is set before the sound and the two object switches, so they run once.
 */
#include "puzzles/PhoneWake.h"

#include "core/SoundManager.h"

ENGINE_REGISTER(PhoneWake);

void PhoneWake::Interact() {
    if (_isAwake) return;
    _isAwake = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(wakeSound.get(), 1.0f, 1.0f, false);
    if (idle) idle->SetActive(false);
    if (screen) screen->SetActive(true);
}
