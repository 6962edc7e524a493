/*
 * Accepts a device once any requirement path parses to its type, without looking at the optional
 * or OR flags.
 */
#include "platform/input/InputControlScheme.h"

#include "platform/input/InputControlPath.h"

namespace engine {

bool InputControlScheme::SupportsDevice(const InputDevice& device) const {
    for (const DeviceRequirement& r : deviceRequirements) {
        const auto type = InputControlPath::ParseDevicePath(r.controlPath);
        if (type && *type == device.type()) return true;
    }
    return false;
}

}  // namespace engine
