/*
 * Turns the stored raw look input into the look amount for a frame: each axis is multiplied by the
 * shared sensitivity and by DeltaTimeMultiplier, which is virtual so that a device handler can
 * replace the frame time.
 */
#include "input/PlayerInputHandler.h"

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace Vesk::Input::PlayerInput {

float PlayerInputHandler::CalculatedHorizontalLookDirection() {
    // With raw x at 2, sensitivity 1 and a 0.02 s frame, this yields 0.04.
    return _lookDirection.x * Sensitivity() * DeltaTimeMultiplier();
}

float PlayerInputHandler::CalculatedVerticalLookDirection() {
    return _lookDirection.y * Sensitivity() * DeltaTimeMultiplier();
}

float PlayerInputHandler::DeltaTimeMultiplier() { return engine::Time::deltaTime(); }

void PlayerInputHandler::SetLeanDirection(float leanDirection) {
    _leanDirection = engine::Mathf::Clamp(leanDirection, -1.0f, 1.0f);
}

float PlayerInputHandler::Sensitivity() const {
    // Before the proxy hands over the scene's record, use the record's defaults.
    static const SensitiveData defaults;
    return (_sensitiveData ? *_sensitiveData : defaults).Sensitivity();
}

}  // namespace Vesk::Input::PlayerInput
