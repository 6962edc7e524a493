/*
 * Casts a screen point as a ray onto a rectangle's plane, takes the hit into the rectangle's own
 * space and tests it against rect(). The three rectangle queries build on one another, and a null
 * rectangle or a missed plane is passed up as false with the output left untouched.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/math/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screen) {
    if (camera) return camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0.0f));
    // Overlays: straight into the screen from well in front of any widget.
    return {Vector3(screen.x, screen.y, -100000.0f), Vector3::forward()};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector3& world) {
    if (!rect) return false;
    Ray ray = ScreenPointToRay(camera, screen);
    // The plane passes through the pivot and has no edges; the bounds are checked later, in
    // RectangleContainsScreenPoint.
    Plane plane(rect->transform()->rotation() * Vector3::back(), rect->transform()->position());
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return false;
    world = ray.GetPoint(enter);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    local = Vector2(rect->transform()->InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    // rect() is measured from the pivot, as is the local point, so the two compare directly.
    return rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return Vector2(world);
    return Vector2(camera->WorldToScreenPoint(world));
}

}  // namespace engine
