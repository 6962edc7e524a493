#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Enum.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/render/RenderFields.h"

namespace engine {

ENGINE_ENUM(CameraClearFlags, int, Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4)

// A view of the world. Screen points are in pixels with the origin at the bottom left and y
// up; the z of a screen or viewport point is the distance in front of the camera.
class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;        // vertical, degrees
    float nearClipPlane = 0.3f;       // world units
    float farClipPlane = 1000.0f;     // world units
    float depth = 0.0f;               // cameras with a higher depth draw later, on top
    bool orthographic = false;
    float orthographicSize = 5.0f;    // half the view's height in world units, when orthographic
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};  // cleared to, with SolidColor
    int cullingMask = -1;             // layers drawn
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport in screen fractions

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The enabled camera tagged "MainCamera" with the highest depth, else the first enabled one.
    static Camera* main();
    // Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    // The camera whose picture the player sees: of the enabled cameras that fill the whole
    // screen, the one drawn last (the highest depth; among equals, the one enabled last).
    static Camera* onScreen();

    float aspect() const;
    float pixelWidth() const;
    float pixelHeight() const;
    // The viewport in pixels.
    Rect pixelRect() const;

    // The ray from the camera through a screen point.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // OpenGL-style matrices for the renderer (the view looks down -z, as OpenGL's does).
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;

private:
    // The world point at viewport (x, y) and distance `z` in front.
    Vector3 ViewportToWorld(float x, float y, float z) const;
};

}  // namespace engine
