/*
 * Builds a device's control tree and looks controls up by path. AddControl puts each control in an
 * owning list, a flat list in creation order and a map under its lower-case local path, which
 * FindControl searches with a lower-cased query. BeginFrame only marks delta controls;
 * InputSystem::Update zeroes those still marked once the frame's events have been applied.
 */
#include "platform/input/InputDevice.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

InputDevice::InputDevice(InputDeviceType type) : _type(type), _layout(LayoutName(type)), _name(_layout) {}

InputDevice::~InputDevice() = default;

const char* InputDevice::LayoutName(InputDeviceType type) {
    switch (type) {
        case InputDeviceType::Keyboard: return "Keyboard";
        case InputDeviceType::Mouse: return "Mouse";
        case InputDeviceType::Gamepad: return "Gamepad";
        case InputDeviceType::Touchscreen: return "Touchscreen";
    }
    return "";
}

InputControl* InputDevice::FindControl(std::string_view path) const {
    auto it = _byPath.find(Lower(path));
    return it == _byPath.end() ? nullptr : it->second;
}

InputControl& InputDevice::AddControl(std::string name, InputControlType type, InputControl* parent) {
    _controls.push_back(std::make_unique<InputControl>(*this, std::move(name), type, parent));
    // The reference survives the recursive calls below: growing the vector moves the owning
    // pointers, not the controls.
    InputControl& control = *_controls.back();
    _allControls.push_back(&control);
    _byPath[Lower(control.localPath())] = &control;
    switch (type) {
        case InputControlType::Stick:
        case InputControlType::Delta:
            // Parts are added after their parent is listed, which keeps parents ahead of parts in
            // _allControls.
            for (const char* axis : {"x", "y"}) AddControl(axis, InputControlType::Axis, &control);
            for (const char* dir : {"up", "down", "left", "right"}) AddControl(dir, InputControlType::Axis, &control);
            break;
        case InputControlType::Dpad:
            for (const char* axis : {"x", "y"}) AddControl(axis, InputControlType::Axis, &control);
            for (const char* dir : {"up", "down", "left", "right"}) AddControl(dir, InputControlType::Button, &control);
            break;
        case InputControlType::Vector2:
            for (const char* axis : {"x", "y"}) AddControl(axis, InputControlType::Axis, &control);
            break;
        default:
            break;
    }
    return control;
}

void InputDevice::BeginFrame() {
    for (InputControl* control : _allControls)
        if (control->type() == InputControlType::Delta) control->_resetPending = true;
}

}  // namespace engine
