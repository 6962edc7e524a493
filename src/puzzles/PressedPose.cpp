/*
 * Turns a blend shape weight into cap movement: LateUpdate reads the weight back each frame, so a
 * weight set by other code moves the cap too.
 */
#include "puzzles/PressedPose.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

using namespace engine;

ENGINE_REGISTER(PressedPose);

void PressedPose::Awake() {
    if (!buttonRenderer) buttonRenderer = GetComponent<SkinnedMeshRenderer>();
    if (!cap) cap = transform();
    _restPosition = cap->localPosition();
}

void PressedPose::LateUpdate() {
    // Measured from the stored rest position, so the offset does not add up over frames.
    if (cap) cap->SetLocalPosition(_restPosition + pressedOffset * Pressed());
}

void PressedPose::Press() {
    if (buttonRenderer) buttonRenderer->SetBlendShapeWeight(0, 100.0f);
}

void PressedPose::Release() {
    if (buttonRenderer) buttonRenderer->SetBlendShapeWeight(0, 0.0f);
}

// A weight of 50 gives 0.5, half the offset.
float PressedPose::Pressed() const {
    return buttonRenderer ? std::clamp(buttonRenderer->GetBlendShapeWeight(0) / 100.0f, 0.0f, 1.0f) : 0.0f;
}
