#pragma once

#include "platform/core/Enum.h"

// The kind of character hidden in an openable wagon.
ENGINE_ENUM(OpenableWagonType, int, Shrek = 0, Pepe = 1, Kermit = 2, Mike = 3, Chicken = 4, Ghost = 5)
