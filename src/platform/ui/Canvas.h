#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Enum.h"
#include "platform/render/Camera.h"

namespace engine {

class RectTransform;

ENGINE_ENUM(RenderMode, int, ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2)

// The root of a tree of widgets. A screen overlay covers the screen with one unit per pixel
// divided by the scale factor, so a screen position is a world position on it.
class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;            // canvases with a higher order draw on top and get pointers first
    float scaleFactor = 1.0f;        // widget units are scaled by this on screen (a CanvasScaler sets it)
    Ref<Camera> worldCamera;         // the camera of ScreenSpaceCamera and WorldSpace canvases
    float planeDistance = 100.0f;    // distance in front of the camera, for ScreenSpaceCamera
    bool overrideSorting = false;    // a nested canvas with its own sorting order

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Not under another canvas.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The camera pointer events on this canvas are seen through (null for overlays).
    Camera* eventCamera() const;
    RectTransform* rectTransform() const;

    // Engine side: sizes and places a root canvas for the screen.
    void UpdateRoot();
};

}  // namespace engine
