/*
 * Checks binding paths such as "<Gamepad>/leftStick/up" and later finds the control they mean on a
 * real device. Parse splits the path into layout and control and looks the control up on a
 * prototype device, so a misspelt name is reported without any hardware connected. Resolve repeats
 * the lookup on the given device and remembers the result for the last device it saw.
 */
#include "platform/input/InputControlPath.h"

#include <algorithm>
#include <cctype>

#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touchscreen.h"

namespace engine {

namespace {
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// One unconnected device per layout, to check control names while an asset loads.
const InputDevice& Prototype(InputDeviceType type) {
    static const Keyboard keyboard;
    static const Mouse mouse;
    static const Gamepad gamepad;
    static const Touchscreen touchscreen;
    switch (type) {
        case InputDeviceType::Mouse: return mouse;
        case InputDeviceType::Gamepad: return gamepad;
        case InputDeviceType::Touchscreen: return touchscreen;
        case InputDeviceType::Keyboard: break;
    }
    // Keyboard breaks out of the switch to this return, which also gives any other enum value a
    // device to refer to.
    return keyboard;
}
}  // namespace

std::optional<InputDeviceType> InputControlPath::LayoutType(std::string_view layout) {
    for (InputDeviceType t : {InputDeviceType::Keyboard, InputDeviceType::Mouse, InputDeviceType::Gamepad,
                              InputDeviceType::Touchscreen})
        if (EqualsNoCase(layout, InputDevice::LayoutName(t))) return t;
    // Two further layout names are read as plain gamepads, so their controls are checked against
    // the Gamepad prototype.
    if (EqualsNoCase(layout, "XInputController") || EqualsNoCase(layout, "DualShockGamepad"))
        return InputDeviceType::Gamepad;
    return std::nullopt;
}

// Accepts a whole device such as "<Mouse>" with nothing after the bracket; the length test
// requires at least one character between the brackets.
std::optional<InputDeviceType> InputControlPath::ParseDevicePath(std::string_view path) {
    if (path.size() < 3 || path.front() != '<' || path.back() != '>') return std::nullopt;
    return LayoutType(path.substr(1, path.size() - 2));
}

bool InputControlPath::Parse(std::string_view path, InputControlPath& out, std::string& error) {
    const size_t close = path.find('>');
    // The order of the tests keeps each index in range: path[close + 1] is read only once it is
    // known to exist. The last test rejects "<Mouse>/", which names no control.
    if (path.empty() || path.front() != '<' || close == std::string_view::npos || close + 1 >= path.size() ||
        path[close + 1] != '/' || close + 2 >= path.size()) {
        error = "malformed control path \"" + std::string(path) + "\" (expected <Layout>/control)";
        return false;
    }
    const std::string_view layout = path.substr(1, close - 1);
    const auto type = LayoutType(layout);
    if (!type) {
        error = "unknown device layout \"" + std::string(layout) + "\" in \"" + std::string(path) + "\"";
        return false;
    }
    // For "<Gamepad>/leftStick/up" the bracket closes at 8, so the layout is the 7 characters from
    // 1 and the control starts at 10 as "leftStick/up".
    const std::string_view control = path.substr(close + 2);
    const InputControl* found = Prototype(*type).FindControl(control);
    if (!found) {
        error = "unknown control \"" + std::string(control) + "\" on <" + std::string(layout) + ">";
        return false;
    }
    // `out` is written only after each check has passed, so a failed parse leaves it unchanged.
    out.deviceType = *type;
    out.controlPath = std::string(control);
    out.controlType = found->type();
    return true;
}

InputControl* InputControlPath::Resolve(const InputDevice& device) const {
    if (device.type() != deviceType) return nullptr;
    // Id 0 bypasses the cache, so devices that share it cannot be handed each other's controls.
    if (device.deviceId() == 0) return device.FindControl(controlPath);
    // The cache holds one device: alternating between two gamepads looks the control up each time.
    // A null result is remembered too, so a missing control is not searched for again on the same
    // device.
    if (_cachedDeviceId != device.deviceId()) {
        _cachedControl = device.FindControl(controlPath);
        _cachedDeviceId = device.deviceId();
    }
    return _cachedControl;
}

}  // namespace engine
