/*
 * Tweens the y scale of each assigned curtain half to 0.2 and disables the collider at once, while
 * the halves are still moving.
 */
#include "interaction/Shtorka.h"

#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"

ENGINE_REGISTER(Shtorka);

namespace {
constexpr float kGatheredScaleY = 0.2f;
constexpr float kGatherDuration = 0.2f;
}  // namespace

void Shtorka::Interact() {
    if (curtainLeft) engine::Tween::ScaleY(curtainLeft.get(), kGatheredScaleY, kGatherDuration);
    if (curtainRight) engine::Tween::ScaleY(curtainRight.get(), kGatheredScaleY, kGatherDuration);
    engine::Collider* collider = GetComponent<engine::MeshCollider>();
    // The mesh collider is preferred; a plain collider lookup is the fallback.
    if (!collider) collider = GetComponent<engine::Collider>();
    if (collider) collider->SetEnabled(false);
}
