/*
 * Keeps the list of fingers for the frame and derives the press, position and delta controls from
 * it. QueueTouch only posts an event; ApplyTouch later changes the list and calls SyncControls to
 * bring the controls into line. BeginFrame must run before a frame's touches are applied, because
 * it drops finished contacts and clears the per-frame fields.
 */
#include "platform/input/Touchscreen.h"

#include <algorithm>

#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"

namespace engine {

Touchscreen::Touchscreen() : InputDevice(InputDeviceType::Touchscreen) {
    _press = &AddControl("press", InputControlType::Button);
    _position = &AddControl("position", InputControlType::Vector2);
    _delta = &AddControl("delta", InputControlType::Delta);
}

Touchscreen* Touchscreen::current() {
    return static_cast<Touchscreen*>(InputSystem::current(InputDeviceType::Touchscreen));
}

void Touchscreen::QueueTouch(int touchId, TouchPhase phase, Vector2 position) {
    InputEvent e;
    e.type = InputEventType::Touch;
    e.device = this;
    e.control = _position;
    e.value = position;
    e.touchId = touchId;
    e.touchPhase = phase;
    InputSystem::QueueEvent(e);
}

void Touchscreen::BeginFrame() {
    InputDevice::BeginFrame();
    // Ended touches go here rather than in ApplyTouch, so they stay readable for the frame in
    // which they ended.
    std::erase_if(_touches, [](const Touch& t) { return t.endedThisFrame(); });
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.delta = Vector2::zero();
        t.beganThisFrame = false;
    }
    // The primary touch may have changed with the removals; its delta returns to zero with the
    // other deltas once the frame's events are in.
    _position->SetState(_touches.empty() ? _position->ReadVector2() : _touches.front().position);
}

// Skips ended touches, so an id reused within the same frame gets a new entry beside the old one.
// The pointer goes into _touches and is invalid once the vector grows or shrinks.
Touch* Touchscreen::FindActive(int touchId) {
    for (Touch& t : _touches)
        if (t.touchId == touchId && t.isInProgress()) return &t;
    return nullptr;
}

void Touchscreen::ApplyTouch(int touchId, TouchPhase phase, Vector2 position, std::vector<InputControl*>& changed) {
    Touch* touch = FindActive(touchId);
    switch (phase) {
        case TouchPhase::Began:
            // A second Began for a finger already down restarts its entry in place, keeping its
            // rank among the touches.
            if (!touch) {
                _touches.push_back({});
                touch = &_touches.back();
            }
            touch->touchId = touchId;
            touch->position = position;
            touch->startPosition = position;
            touch->delta = Vector2::zero();
            touch->phase = TouchPhase::Began;
            touch->beganThisFrame = true;
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // A platform can report a finger we never saw touch down (focus changes); skip it.
            if (!touch) return;
            // Adds up over several events in a frame: from x = 10, moves to 14 and then 17 give 4
            // + 3 = 7.
            touch->delta += position - touch->position;
            touch->position = position;
            if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) touch->phase = phase;
            else if (phase == TouchPhase::Moved && !touch->beganThisFrame) touch->phase = TouchPhase::Moved;
            break;
        case TouchPhase::None:
            return;
    }
    SyncControls(changed);
}

void Touchscreen::SyncControls(std::vector<InputControl*>& changed) {
    const bool anyDown = std::any_of(_touches.begin(), _touches.end(), [](const Touch& t) { return t.isInProgress(); });
    // With two fingers down, lifting one leaves press at 1.
    if (_press->SetState({anyDown ? 1.0f : 0.0f, 0.0f})) changed.push_back(_press);
    if (!_touches.empty()) {
        const Touch& primary = _touches.front();
        if (_position->SetState(primary.position)) changed.push_back(_position);
        _delta->_resetPending = false;
        // primary.delta is already the frame's running sum, so the control receives the total, not
        // the latest step.
        if (_delta->SetState(primary.delta)) changed.push_back(_delta);
    }
}

}  // namespace engine
