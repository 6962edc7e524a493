/*
 * Registers a mouse's controls under the names that binding paths use, and maps a button value to
 * its control. The base class owns the lookup by type behind current(), so the cast relies on the
 * Mouse type tag.
 */
#include "platform/input/Mouse.h"

#include "platform/input/InputSystem.h"

namespace engine {

Mouse::Mouse() : InputDevice(InputDeviceType::Mouse) {
    _position = &AddControl("position", InputControlType::Vector2);
    _delta = &AddControl("delta", InputControlType::Delta);
    _scroll = &AddControl("scroll", InputControlType::Delta);
    _left = &AddControl("leftButton", InputControlType::Button);
    _right = &AddControl("rightButton", InputControlType::Button);
    _middle = &AddControl("middleButton", InputControlType::Button);
}

Mouse* Mouse::current() { return static_cast<Mouse*>(InputSystem::current(InputDeviceType::Mouse)); }

InputControl& Mouse::button(MouseButton b) const {
    switch (b) {
        case MouseButton::Right: return *_right;
        case MouseButton::Middle: return *_middle;
        case MouseButton::Left: break;
    }
    // Left shares this return with values outside the enum, so the method always has a control to
    // return.
    return *_left;
}

}  // namespace engine
