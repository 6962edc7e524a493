/*
 * Keeps a list of enabled cameras and converts points between world, viewport and screen space.
 * Screen conversions go through viewport space, where (0, 0) to (1, 1) spans the camera's rect,
 * and the world side is worked out in the camera's unscaled local axes. Perspective and
 * orthographic views differ only in how width and height at a given distance are found.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Camera);

namespace {

std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

void Camera::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("fieldOfView", fieldOfView)("nearClipPlane", nearClipPlane)("farClipPlane", farClipPlane)("depth", depth);
    v("orthographic", orthographic)("orthographicSize", orthographicSize)("clearFlags", clearFlags);
    v("backgroundColor", backgroundColor)("cullingMask", cullingMask)("rect", rect);
}

// The search keeps a camera from being listed twice if it is enabled again without a disable
// between.
void Camera::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Enabled())
        if (c->CompareTag("MainCamera") && (!best || c->depth > best->depth)) best = c;
    if (best) return best;
    return Enabled().empty() ? nullptr : Enabled().front();
}

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

Camera* Camera::onScreen() {
    Camera* top = nullptr;
    for (Camera* c : Enabled()) {
        if (!c->isActiveAndEnabled()) continue;
        // A small viewport (a picture in the picture) leaves the view under it on screen.
        const Rect& r = c->rect;
        if (r.x > 0.0f || r.y > 0.0f || r.x + r.width < 1.0f || r.y + r.height < 1.0f) continue;
        // The renderer sorts stably by depth, so a later one of equal depth draws over.
        if (!top || c->depth >= top->depth) top = c;
    }
    return top;
}

// On a screen 1920 wide, a rect with x 0.5 and width 0.5 starts at pixel 960 and is 960 wide.
Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::pixelWidth() const { return pixelRect().width; }
float Camera::pixelHeight() const { return pixelRect().height; }

float Camera::aspect() const {
    Rect p = pixelRect();
    // A viewport without height reads as square, which avoids a division by zero.
    return p.height > 0.0f ? p.width / p.height : 1.0f;
}

// Maps 0..1 to -1..1 and scales by the half extents of the view. With a 60 degree field, y = 1 and
// z = 10 lie about 5.77 above the centre line. An orthographic size of 5 puts y = 0.75 at 2.5 for
// any z. In perspective, z = 0 gives the camera's own position for every x and y.
Vector3 Camera::ViewportToWorld(float x, float y, float z) const {
    Vector3 local;
    if (orthographic) {
        local = {(2.0f * x - 1.0f) * orthographicSize * aspect(), (2.0f * y - 1.0f) * orthographicSize, z};
    } else {
        float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        local = {(2.0f * x - 1.0f) * tanHalf * aspect() * z, (2.0f * y - 1.0f) * tanHalf * z, z};
    }
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const { return ViewportToWorld(viewport.x, viewport.y, viewport.z); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return {local.x / (2.0f * w) + 0.5f, local.y / (2.0f * h) + 0.5f, local.z};
    }
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // A point in the camera's own plane has no projection; keep it far off to the side.
    float z = std::fabs(local.z) < 1e-6f ? (local.z < 0.0f ? -1e-6f : 1e-6f) : local.z;
    // The true local z is returned, not the adjusted divisor, so a negative z tells callers the
    // point is behind the camera. There the division also mirrors x and y.
    return {local.x / (z * tanHalf * aspect()) * 0.5f + 0.5f, local.y / (z * tanHalf) * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect p = pixelRect();
    return {p.width > 0 ? (screen.x - p.x) / p.width : 0.0f, p.height > 0 ? (screen.y - p.y) / p.height : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect p = pixelRect();
    return {p.x + viewport.x * p.width, p.y + viewport.y * p.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// The ray starts on the near plane, and the viewport's z is ignored. Orthographic rays are all
// parallel; perspective rays fan out from the camera, so nearClipPlane must not be 0 or the
// direction has no length.
Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 nearPoint = ViewportToWorld(viewport.x, viewport.y, nearClipPlane);
    if (orthographic) return {nearPoint, transform()->forward()};
    return {nearPoint, (nearPoint - transform()->position()).normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Unit scale keeps the object's own scale out of the view. The flip comes after the inverse
    // because the camera looks along +z here and OpenGL along -z: a point 10 in front ends at z =
    // -10.
    Matrix4x4 view = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()).inverse();
    Matrix4x4 flip = Matrix4x4::TRS(Vector3::zero(), Quaternion::identity(), {1.0f, 1.0f, -1.0f});
    return flip * view;
}

}  // namespace engine
