#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

// Routes pointers to widgets and remembers the selected widget for keyboard and gamepad
// navigation. Whoever owns the devices (the input system, the app, tests) feeds the pointers
// with PointerDown/PointerMove/PointerUp; routing works even in a scene without an
// EventSystem object, selection needs one.
//
// A press goes to the topmost widget that stops pointers (higher canvas sorting order first,
// then later siblings over earlier ones), and from there up its parents to the first object
// that handles it. That object keeps the pointer's up, click and drags even when the pointer
// has left it. Every pointer id (the mouse is -1, fingers 0..) is followed on its own.
class EventSystem : public Behaviour {
public:
    Ref<GameObject> firstSelectedGameObject;   // selected when the event system starts
    int pixelDragThreshold = 10;               // pixels a pointer moves before a drag begins
    bool sendNavigationEvents = true;          // Navigate and Submit reach the selected widget

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The first enabled event system, or null.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return _selected.get(); }
    // Selects a widget (null for none); the old one hears OnDeselect, the new one OnSelect.
    void SetSelectedGameObject(GameObject* go);
    // Whether the object's widget can be worked now: it is active and interactable.
    static bool IsUsable(const GameObject* go);
    // Whether the selected widget can be worked now.
    bool HasUsableSelection() const { return IsUsable(_selected.get()); }
    // Selects where navigation starts on a screen with no usable selection: firstSelectedGameObject
    // when it can be worked, else the navigable widget highest on screen (the leftmost of a row).
    // False when there is none.
    bool SelectFirst();
    // Moves the selection as a stick or arrow key would; with no usable selection it only
    // selects where navigation starts.
    void Navigate(MoveDirection direction);
    // Presses the selected widget (a Submit key or button).
    void Submit();
    void Cancel();

    // ---- pointers ----
    static void PointerDown(int pointerId, Vector2 screenPosition);
    static void PointerMove(int pointerId, Vector2 screenPosition);
    static void PointerUp(int pointerId, Vector2 screenPosition);
    // Whether the pointer (any pointer for -1 when there is no mouse) is over a widget that stops pointers.
    static bool IsPointerOverGameObject(int pointerId = -1);
    // Widgets under a screen point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    // The tracked state of a pointer, or null.
    static const PointerEventData* pointerData(int pointerId);

private:
    Ref<GameObject> _selected;
};

}  // namespace engine
