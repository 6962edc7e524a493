#pragma once

#include "platform/core/Enum.h"

// How an opener moves: turning on its hinge, or sliding.
ENGINE_ENUM(OpenableType, int, Rotate = 0, Translate = 1)
