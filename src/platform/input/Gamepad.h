#pragma once

#include "platform/input/InputDevice.h"

namespace engine {

enum class GamepadButton {
    South = 0, North, East, West,
    LeftShoulder, RightShoulder,
    Start, Select,
    LeftStickPress, RightStickPress,
    DpadUp, DpadDown, DpadLeft, DpadRight,
};

enum class GamepadStick { Left = 0, Right = 1 };
enum class GamepadTrigger { Left = 0, Right = 1 };

// A gamepad: two sticks (-1..1 per axis, y up), two analog triggers (0..1), shoulders, four face
// buttons, dpad, start, select and the stick presses.
class Gamepad : public InputDevice {
public:
    Gamepad();

    // The gamepad used or connected last, or null.
    static Gamepad* current();

    InputControl& leftStick() const { return *_leftStick; }
    InputControl& rightStick() const { return *_rightStick; }
    InputControl& leftTrigger() const { return *_leftTrigger; }
    InputControl& rightTrigger() const { return *_rightTrigger; }
    InputControl& leftShoulder() const { return *_leftShoulder; }
    InputControl& rightShoulder() const { return *_rightShoulder; }
    InputControl& buttonSouth() const { return *_south; }
    InputControl& buttonNorth() const { return *_north; }
    InputControl& buttonEast() const { return *_east; }
    InputControl& buttonWest() const { return *_west; }
    InputControl& start() const { return *_start; }
    InputControl& select() const { return *_select; }
    InputControl& dpad() const { return *_dpad; }
    InputControl& leftStickPress() const { return *_leftStickPress; }
    InputControl& rightStickPress() const { return *_rightStickPress; }
    InputControl& button(GamepadButton b) const;
    InputControl& stick(GamepadStick s) const { return s == GamepadStick::Left ? *_leftStick : *_rightStick; }
    InputControl& trigger(GamepadTrigger t) const { return t == GamepadTrigger::Left ? *_leftTrigger : *_rightTrigger; }

    // Queues a stick's new deflection.
    void QueueStick(GamepadStick s, Vector2 value) { stick(s).QueueValue(value); }
    // Queues a trigger's new pull (0..1).
    void QueueTrigger(GamepadTrigger t, float value) { trigger(t).QueueValue(value); }
    // Queues a button going down or up.
    void QueueButton(GamepadButton b, bool down) { button(b).QueueValue(down ? 1.0f : 0.0f); }

private:
    InputControl* _leftStick;
    InputControl* _rightStick;
    InputControl* _leftTrigger;
    InputControl* _rightTrigger;
    InputControl* _leftShoulder;
    InputControl* _rightShoulder;
    InputControl* _south;
    InputControl* _north;
    InputControl* _east;
    InputControl* _west;
    InputControl* _start;
    InputControl* _select;
    InputControl* _dpad;
    InputControl* _leftStickPress;
    InputControl* _rightStickPress;
};

}  // namespace engine
