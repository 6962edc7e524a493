/*
 * Measures how far the pressing pointer moves between frames. A press records the starting point,
 * and Poll takes the difference to the present position once a frame. The movement readers call
 * Poll themselves, so their result does not depend on whether Update has already run. While
 * nothing is pressed the movement is zero.
 */
#include "input/touch/TouchField.h"

#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touchscreen.h"

namespace Vesk {

ENGINE_REGISTER(Vesk::TouchField);

void TouchField::Update() { Poll(); }

// Polled every frame rather than driven by drag events, so look input has no drag threshold.
void TouchField::Poll() {
    // A second measurement in the same frame would start from the already updated _pointerOld and
    // replace the real movement with zero.
    if (_polledFrame == engine::Time::frameCount()) return;
    _polledFrame = engine::Time::frameCount();
    if (!_isPressed) {
        _touchDist = engine::Vector2();
        return;
    }
    // Starting from the old point means that a finger missing from the touch list gives zero
    // movement, not a jump.
    engine::Vector2 p = _pointerOld;
    if (FollowsTouches()) {
        for (const engine::Touch& touch : engine::Touchscreen::current()->touches())
            if (touch.touchId == _touchControl) p = touch.position;
    } else if (engine::Mouse* mouse = engine::Mouse::current()) {
        p = mouse->position().ReadValue<engine::Vector2>();
    }
    _touchDist = p - _pointerOld;
    _pointerOld = p;
}

void TouchField::OnPointerDown(engine::PointerEventData& eventData) {
    if (_isPressed && eventData.pointerId != _pressPointer && PressingFingerHeld()) return;
    _isPressed = true;
    _pressPointer = eventData.pointerId;
    _pointerOld = eventData.position;
    if (!FollowsTouches()) return;
    for (const engine::Touch& touch : engine::Touchscreen::current()->touches()) {
        // The touch to follow is found by position, not by the UI pointer's id. A squared distance
        // under 1e-10 means less than 0.00001 apart, so the two positions must practically
        // coincide.
        if ((touch.position - eventData.position).sqrMagnitude() < 1e-10f) {
            _touchControl = touch.touchId;
            _pointerOld = touch.position;
            break;
        }
    }
}

engine::Vector2 TouchField::touchDist() {
    Poll();
    return _touchDist;
}

engine::Vector2 TouchField::GetSwipeDirection() {
    Poll();
    return engine::Vector2(_touchDist.x, -_touchDist.y);
}

void TouchField::OnPointerUp(engine::PointerEventData& eventData) {
    if (eventData.pointerId != _pressPointer) return;
    _isPressed = false;
    _touchDist = engine::Vector2();
}

bool TouchField::PressingFingerHeld() const {
    if (!FollowsTouches()) return true;  // the mouse is one pointer
    for (const engine::Touch& touch : engine::Touchscreen::current()->touches())
        if (touch.touchId == _touchControl && touch.isInProgress()) return true;
    return false;
}

bool TouchField::FollowsTouches() {
    return engine::Application::isMobilePlatform() && engine::Touchscreen::current() != nullptr;
}

}  // namespace Vesk
