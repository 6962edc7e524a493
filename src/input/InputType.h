#pragma once

#include "platform/core/Enum.h"

namespace Vesk::Input {

// The kind of device the player controls the game with.
ENGINE_ENUM(InputType, int, Mobile = 0, KeyboardMouse = 1, Gamepad = 2)

}  // namespace Vesk::Input
