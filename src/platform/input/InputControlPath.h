#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/input/InputDevice.h"

namespace engine {

// A binding path to a control of one device layout: "<Gamepad>/rightStick/up".
struct InputControlPath {
    InputDeviceType deviceType = InputDeviceType::Keyboard;
    std::string controlPath;  // inside the device, as written: "rightStick/up"
    InputControlType controlType = InputControlType::Button;  // what the control holds

    // Parses a path and checks that its layout has the control; false with `error` otherwise.
    static bool Parse(std::string_view path, InputControlPath& out, std::string& error);
    // The device type of a layout name ("Gamepad"; also the gamepad families "XInputController"
    // and "DualShockGamepad"), or nothing.
    static std::optional<InputDeviceType> LayoutType(std::string_view layout);
    // Parses a device requirement path "<Keyboard>".
    static std::optional<InputDeviceType> ParseDevicePath(std::string_view path);

    // The control on a device, or null when the device is of another type.
    InputControl* Resolve(const InputDevice& device) const;

private:
    // Last lookup, keyed by device id (ids are never reused).
    mutable int _cachedDeviceId = 0;
    mutable InputControl* _cachedControl = nullptr;
};

}  // namespace engine
