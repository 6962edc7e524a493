/*
 * Tints each material towards the angry colour, then starts the inherited chase.
 */
#include "characters/TrixyCharacter.h"

#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"

ENGINE_REGISTER(TrixyCharacter);

namespace {
constexpr float kColourSeconds = 0.5f;
}

void TrixyCharacter::BeAngry() {
    // Checked before tinting, so a call while she is already moving or attacking starts no new
    // tween.
    if (isWalking() || isAttacking() || isRunningAway()) return;
    if (myRenderer)
        for (engine::Material* material : myRenderer->materials())
            if (material) engine::Tween::Color(material, angryColor, kColourSeconds).SetTarget(this);
    Chaser::BeAngry();
}
