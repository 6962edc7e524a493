/*
 * Builds the named controls of a gamepad and maps button identifiers to them. The constructor
 * creates each control through the base device and keeps its address, which the accessors and the
 * queueing helpers in the class then use without a lookup.
 */
#include "platform/input/Gamepad.h"

#include "platform/input/InputSystem.h"

namespace engine {

Gamepad::Gamepad() : InputDevice(InputDeviceType::Gamepad) {
    // The names are what controls are created under, so renaming one affects whatever looks it up
    // by text.
    _leftStick = &AddControl("leftStick", InputControlType::Stick);
    _rightStick = &AddControl("rightStick", InputControlType::Stick);
    _leftTrigger = &AddControl("leftTrigger", InputControlType::Axis);
    _rightTrigger = &AddControl("rightTrigger", InputControlType::Axis);
    _leftShoulder = &AddControl("leftShoulder", InputControlType::Button);
    _rightShoulder = &AddControl("rightShoulder", InputControlType::Button);
    _south = &AddControl("buttonSouth", InputControlType::Button);
    _north = &AddControl("buttonNorth", InputControlType::Button);
    _east = &AddControl("buttonEast", InputControlType::Button);
    _west = &AddControl("buttonWest", InputControlType::Button);
    _start = &AddControl("start", InputControlType::Button);
    _select = &AddControl("select", InputControlType::Button);
    _dpad = &AddControl("dpad", InputControlType::Dpad);
    _leftStickPress = &AddControl("leftStickPress", InputControlType::Button);
    _rightStickPress = &AddControl("rightStickPress", InputControlType::Button);
}

// The cast is unchecked and relies on a device of the Gamepad type being a Gamepad. Null passes
// through as null.
Gamepad* Gamepad::current() { return static_cast<Gamepad*>(InputSystem::current(InputDeviceType::Gamepad)); }

InputControl& Gamepad::button(GamepadButton b) const {
    switch (b) {
        case GamepadButton::South: return *_south;
        case GamepadButton::North: return *_north;
        case GamepadButton::East: return *_east;
        case GamepadButton::West: return *_west;
        case GamepadButton::LeftShoulder: return *_leftShoulder;
        case GamepadButton::RightShoulder: return *_rightShoulder;
        case GamepadButton::Start: return *_start;
        case GamepadButton::Select: return *_select;
        case GamepadButton::LeftStickPress: return *_leftStickPress;
        case GamepadButton::RightStickPress: return *_rightStickPress;
        // The dpad directions are children of the dpad control, looked up by name on each call.
        // The result is dereferenced directly, so those children must exist.
        case GamepadButton::DpadUp: return *_dpad->FindChild("up");
        case GamepadButton::DpadDown: return *_dpad->FindChild("down");
        case GamepadButton::DpadLeft: return *_dpad->FindChild("left");
        case GamepadButton::DpadRight: return *_dpad->FindChild("right");
    }
    // Reached only for a value outside the enumerators, such as a cast integer. A new enumerator
    // needs its own case above, or it will act as South.
    return *_south;
}

}  // namespace engine
