#pragma once

#include <vector>

#include "platform/input/InputDevice.h"
#include "platform/input/Touch.h"

namespace engine {

// A touchscreen: the fingers on it this frame, plus controls for the primary (oldest) touch.
// It exists only on platforms that have one.
class Touchscreen : public InputDevice {
public:
    Touchscreen();

    // The touchscreen used or connected last, or null when the platform has none.
    static Touchscreen* current();

    // Fingers of this frame in the order they touched down; an ended or cancelled touch stays
    // for the frame in which it ended.
    const std::vector<Touch>& touches() const { return _touches; }
    int touchCount() const { return static_cast<int>(_touches.size()); }
    // The oldest touch of this frame, or null.
    const Touch* primaryTouch() const { return _touches.empty() ? nullptr : &_touches.front(); }

    // 1 while any finger is down.
    InputControl& press() const { return *_press; }
    // Position of the primary touch.
    InputControl& position() const { return *_position; }
    // Movement of the primary touch in this frame.
    InputControl& delta() const { return *_delta; }

    // Queues a touch event: a finger `touchId` began, moved, rested, ended or was cancelled at `position`.
    void QueueTouch(int touchId, TouchPhase phase, Vector2 position);

protected:
    void BeginFrame() override;

private:
    friend class InputSystem;

    // Applies one touch event; adds the controls whose value changed to `changed`.
    void ApplyTouch(int touchId, TouchPhase phase, Vector2 position, std::vector<InputControl*>& changed);
    Touch* FindActive(int touchId);
    void SyncControls(std::vector<InputControl*>& changed);

    std::vector<Touch> _touches;
    InputControl* _press;
    InputControl* _position;
    InputControl* _delta;
};

}  // namespace engine
