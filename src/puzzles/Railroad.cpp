/*
 * Plays a one-time switch: Interact does the immediate work of sound, inventory and collider, and
 * the Throw coroutine runs the timed part, lever first and door after it. The _isOpened flag
 * guards the whole sequence and is listed among the object's fields.
 */
#include "puzzles/Railroad.h"

#include "core/SoundManager.h"
#include "interaction/Inventory.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tween.h"

using namespace engine;

ENGINE_REGISTER(Railroad);

namespace {

void Play(AudioClip* clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clip, 1.0f, 1.0f, false);
}

}  // namespace

void Railroad::Interact() {
    if (_isOpened) return;
    // Set before the coroutine starts, so a second use while the lever is still moving does
    // nothing.
    _isOpened = true;
    Play(railSound.get());
    StartCoroutine(Throw());
    // The radar has found what it was for.
    if (auto* inventory = FindObjectOfType<Inventory>()) inventory->RemoveItem(ItemType::Radar);
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (radarObj) Destroy(radarObj.get());
}

AimReaction Railroad::GetAimReaction() {
    return {{1.0f, 0.92156863f, 0.015686275f, 1.0f}, nullptr, false, AimPrecedence::Interactable};
}

Coroutine Railroad::Throw() {
    Tween::LocalRotate(transform(), ThrownRotation, LeverDuration);
    // The tween runs alongside the coroutine, so this wait keeps the door back until the lever is
    // over: it starts at 1 s and is open at 2 s.
    co_await WaitForSeconds(LeverDuration);
    Play(doorOpenSound.get());
    if (door) Tween::LocalRotate(door.get(), DoorOpenRotation, DoorDuration);
}
