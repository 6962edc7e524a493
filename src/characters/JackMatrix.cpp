/*
 * Runs the inherited interaction first, then adds a vertical tween.
 */
#include "characters/JackMatrix.h"

ENGINE_REGISTER(JackMatrix);

void JackMatrix::Interact() {
    AnimatedJack::Interact();
    engine::Tween::MoveY(transform(), FloatHeight, RiseDuration);
}
