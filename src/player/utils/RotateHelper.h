#pragma once

#include "platform/math/Quaternion.h"

namespace Vesk::Utils {

// Smoothed turns toward a look target, shared by the body, the camera and the ladder.
class RotateHelper {
public:
    // Toward heading `lookDirection` + `offset`, keeping pitch and roll; no smoothing at speed 0.
    static engine::Quaternion SmoothRotateHorizontal(engine::Quaternion currentRotate, float rotateSpeedSmooth,
                                                     float lookDirection, float offset);
    // Toward pitch `lookDirection` + `offset` with heading 0, keeping roll; no smoothing at speed 0.
    static engine::Quaternion SmoothRotateVertical(engine::Quaternion currentRotate, float rotateSpeedSmooth,
                                                   float lookDirection, float offset);
};

}  // namespace Vesk::Utils
