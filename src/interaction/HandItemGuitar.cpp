/*
 * Plays the swing on a tap once the delay has passed, then picks the sound by whether the strike
 * met nothing or was answered.
 */
#include "interaction/HandItemGuitar.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

ENGINE_REGISTER(HandItemGuitar);

void HandItemGuitar::Awake() { _animator = GetComponent<engine::Animator>(); }

int HandItemGuitar::HitID() {
    static const int id = engine::Animator::StringToHash("Hit");
    return id;
}

void HandItemGuitar::UseItem(const engine::RaycastHit& hit) {
    // An early tap returns before the timer is reset, so rapid tapping does not lengthen the wait.
    if (Timer < DelayBetweenUse) return;
    Timer = 0.0f;
    if (_animator) _animator->SetTrigger(HitID());
    engine::Collider* collider = hit.collider();
    if (!collider) {
        PlaySound(interactSound.get());
        return;
    }
    // A strike on something that does not answer the guitar (a wall) makes no sound.
    if (OfferTo(collider->gameObject())) PlaySound(interactSoundWithObject.get());
}
