#pragma once

#include <string>
#include <vector>

namespace engine {

class InputDevice;

// A named set of devices the game can be played with, and the binding group that belongs to it.
struct InputControlScheme {
    // One device the scheme uses.
    struct DeviceRequirement {
        std::string controlPath;  // "<Keyboard>"
        bool isOptional = false;  // the scheme works without it
        bool isOR = false;        // an alternative to the requirement before it
    };

    std::string name;           // "KeyboardMouse"
    std::string bindingGroup;   // the group its bindings carry
    std::vector<DeviceRequirement> deviceRequirements;

    // True when one of the requirements names the device's layout (or its family).
    bool SupportsDevice(const InputDevice& device) const;
};

}  // namespace engine
