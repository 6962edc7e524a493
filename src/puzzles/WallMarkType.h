#pragma once

#include "platform/core/Enum.h"

// Which of the two wagons of the picture level a mark belongs to.
ENGINE_ENUM(WallMarkType, int, Wagon1 = 0, Wagon2 = 1)
