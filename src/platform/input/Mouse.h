#pragma once

#include "platform/input/InputDevice.h"

namespace engine {

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// A mouse: pointer position (pixels, origin bottom-left, y up), the movement of this frame,
// the scroll of this frame and three buttons.
class Mouse : public InputDevice {
public:
    Mouse();

    // The mouse used or connected last, or null.
    static Mouse* current();

    InputControl& position() const { return *_position; }
    // Pointer movement summed over this frame; zero again next frame unless it moves.
    InputControl& delta() const { return *_delta; }
    // Wheel movement summed over this frame.
    InputControl& scroll() const { return *_scroll; }
    InputControl& leftButton() const { return *_left; }
    InputControl& rightButton() const { return *_right; }
    InputControl& middleButton() const { return *_middle; }
    InputControl& button(MouseButton b) const;

    // Queues the pointer's new position.
    void QueuePosition(Vector2 p) { _position->QueueValue(p); }
    // Queues a pointer movement (added to this frame's delta).
    void QueueDelta(Vector2 d) { _delta->QueueValue(d); }
    // Queues a wheel movement (added to this frame's scroll).
    void QueueScroll(Vector2 s) { _scroll->QueueValue(s); }
    // Queues a button going down or up.
    void QueueButton(MouseButton b, bool down) { button(b).QueueValue(down ? 1.0f : 0.0f); }

private:
    InputControl* _position;
    InputControl* _delta;
    InputControl* _scroll;
    InputControl* _left;
    InputControl* _right;
    InputControl* _middle;
};

}  // namespace engine
