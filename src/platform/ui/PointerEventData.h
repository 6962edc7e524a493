#pragma once

#include "platform/core/Enum.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {

class Camera;
class GameObject;

ENGINE_ENUM(MoveDirection, int, Left = 0, Up = 1, Right = 2, Down = 3, None = 4)

// What a widget raycast hit: the graphic's object, its place in the draw order and the camera
// of its canvas (null for screen overlays).
struct RaycastResult {
    Ref<GameObject> gameObject;
    Camera* camera = nullptr;
    Vector2 screenPosition;
    int sortingOrder = 0;
    int depth = 0;         // draw order within the canvas; higher is on top
    bool isValid() const { return static_cast<bool>(gameObject); }
};

// One pointer (the mouse, or a finger) as the event system tracks it.
struct PointerEventData {
    int pointerId = -1;                 // -1 the mouse, 0.. touches
    Vector2 position;                   // screen pixels, origin bottom left
    Vector2 delta;                      // movement since the previous event of this pointer
    Vector2 pressPosition;              // where the press began
    Camera* pressEventCamera = nullptr; // camera of the canvas pressed (null for overlays)
    Camera* enterEventCamera = nullptr;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerPress;       // the object that took the press
    Ref<GameObject> rawPointerPress;    // the object under the pointer at the press
    Ref<GameObject> pointerDrag;        // the object that takes the drags
    Ref<GameObject> pointerEnter;       // the object under the pointer
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;       // a drag begins only after moving a few pixels
    int clickCount = 0;
    float clickTime = 0.0f;
    // Set by a handler to say it dealt with the event.
    bool used = false;
    void Use() { used = true; }
};

// Interfaces that behaviours implement to hear pointer and navigation events.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
// Called on the drag target at the press; may turn off the drag threshold.
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect() = 0;
};
class IMoveHandler : public virtual IEventSystemHandler {
public:
    virtual void OnMove(MoveDirection direction) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSubmit() = 0;
};
class ICancelHandler : public virtual IEventSystemHandler {
public:
    virtual void OnCancel() = 0;
};

}  // namespace engine
