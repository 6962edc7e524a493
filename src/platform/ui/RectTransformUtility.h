#pragma once

#include "platform/math/Ray.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen points and widget rectangles. `camera` is the camera of the
// widget's canvas, null for screen overlays (where screen pixels are world units).
class RectTransformUtility {
public:
    // The screen point as a point of the rectangle's own space; false when the point's ray
    // misses the rectangle's plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* camera,
                                                   Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* camera,
                                                   Vector3& world);
    // Whether the screen point falls inside the rectangle (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* camera = nullptr);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screen);
};

}  // namespace engine
