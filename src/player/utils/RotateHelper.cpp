/*
 * Computes one frame's step of a turn toward a heading or pitch. Each call builds a target from
 * the current angles and hands it to Smooth; the caller applies the result and calls again next
 * frame.
 */
#include "player/utils/RotateHelper.h"

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace Vesk::Utils {

using engine::Quaternion;

namespace {

Quaternion Smooth(Quaternion current, Quaternion target, float rotateSpeedSmooth) {
    if (rotateSpeedSmooth <= 0.0f) return target;
    // A frame of 0.02 s at speed 10 covers 0.2 of the remaining turn, so the motion slows near the
    // target. The clamp keeps a long frame from overshooting.
    return Quaternion::Slerp(current, target, engine::Mathf::Clamp01(engine::Time::deltaTime() * rotateSpeedSmooth));
}

}  // namespace

Quaternion RotateHelper::SmoothRotateHorizontal(Quaternion currentRotate, float rotateSpeedSmooth, float lookDirection,
                                                float offset) {
    engine::Vector3 e = currentRotate.eulerAngles();
    return Smooth(currentRotate, Quaternion::Euler(e.x, lookDirection + offset, e.z), rotateSpeedSmooth);
}

Quaternion RotateHelper::SmoothRotateVertical(Quaternion currentRotate, float rotateSpeedSmooth, float lookDirection,
                                              float offset) {
    engine::Vector3 e = currentRotate.eulerAngles();
    return Smooth(currentRotate, Quaternion::Euler(lookDirection + offset, 0.0f, e.z), rotateSpeedSmooth);
}

}  // namespace Vesk::Utils
