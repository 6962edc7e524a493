/*
 * Lets one spray run at a time: a tap sets a flag that the coroutine clears when the spray ends,
 * so the flag spaces the uses and not Timer.
 */
#include "interaction/HandItemSpray.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

ENGINE_REGISTER(HandItemSpray);

void HandItemSpray::UseItem(const engine::RaycastHit& hit) {
    if (_isSpraying) return;
    // The answer is ignored, so the sound and shake follow even a miss or a refusal.
    if (engine::Collider* collider = hit.collider()) OfferTo(collider->gameObject());
    _isSpraying = true;
    PlaySound(interactSound.get());
    engine::Tween::ShakeLocalPosition(transform(), SprayDuration, 0.1f, 10, 90.0f, false, true);
    if (sprayEffect) sprayEffect->Play();
    StartCoroutine(EndSpray());
}

engine::Coroutine HandItemSpray::EndSpray() {
    // Real time: the spray ends on time even while the game is slowed or paused.
    co_await engine::WaitForSecondsRealtime(SprayDuration);
    _isSpraying = false;
    if (sprayEffect) sprayEffect->Stop();
}
