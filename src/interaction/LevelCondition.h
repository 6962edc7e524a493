#pragma once

#include "platform/core/Enum.h"

// The flags a level keeps while it runs; the manager holds one per value.
ENGINE_ENUM(LevelCondition, int,
            None = 0,
            Level1_ButtonPressed = 1,
            Level1_WagonsFilled = 2,
            Level4_LabLightOn = 3,
            Level4_LivingLightOn = 4)

// Number of flags: one per value above.
inline constexpr int kLevelConditionCount = 5;
