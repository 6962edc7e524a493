#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/input/InputControl.h"

namespace engine {

// The kinds of device the engine knows; binding paths name them by layout ("<Gamepad>").
enum class InputDeviceType {
    Keyboard = 0,
    Mouse = 1,
    Gamepad = 2,
    Touchscreen = 3,
};

// A device: a named set of controls. Devices live in the input system from AddDevice until
// RemoveDevice; a removed device stays readable (its pointer stays valid) but gets no more input.
class InputDevice {
public:
    virtual ~InputDevice();
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    InputDeviceType type() const { return _type; }
    // Layout name as binding paths write it: "Keyboard", "Mouse", "Gamepad", "Touchscreen".
    const std::string& layout() const { return _layout; }
    // Display name, unique among the connected devices: "Gamepad", "Gamepad1", ...
    const std::string& name() const { return _name; }
    // Unique number given when the device was added (0 before).
    int deviceId() const { return _deviceId; }
    // True while the device is connected.
    bool added() const { return _added; }
    // Every control, parents before their parts.
    const std::vector<InputControl*>& allControls() const { return _allControls; }
    // The control at a path inside the device ("w", "leftStick/up"; case-insensitive), or null.
    InputControl* FindControl(std::string_view path) const;

    // Layout name of a device type.
    static const char* LayoutName(InputDeviceType type);

protected:
    InputDevice(InputDeviceType type);
    // Creates a control (and the parts of 2D controls) owned by the device.
    InputControl& AddControl(std::string name, InputControlType type, InputControl* parent = nullptr);
    // Start of a frame, before any event is applied.
    virtual void BeginFrame();

private:
    friend class InputSystem;

    InputDeviceType _type;
    std::string _layout;
    std::string _name;
    int _deviceId = 0;
    bool _added = false;
    std::vector<std::unique_ptr<InputControl>> _controls;
    std::vector<InputControl*> _allControls;
    std::unordered_map<std::string, InputControl*> _byPath;  // lower-case local path
};

}  // namespace engine
