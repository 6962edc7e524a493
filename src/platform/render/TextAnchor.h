#pragma once

#include "platform/core/Enum.h"

namespace engine {

// Where text sits relative to its position or rectangle.
ENGINE_ENUM(TextAnchor, int, UpperLeft = 0, UpperCenter = 1, UpperRight = 2, MiddleLeft = 3, MiddleCenter = 4,
            MiddleRight = 5, LowerLeft = 6, LowerCenter = 7, LowerRight = 8)
ENGINE_ENUM(TextAlignment, int, Left = 0, Center = 1, Right = 2)

}  // namespace engine
