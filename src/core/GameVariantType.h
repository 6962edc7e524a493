#pragma once

#include "platform/core/Enum.h"

// Which chapters a build holds. Only the main menu reads the build's own variant; scene
// objects carry one to say which chapter they belong to.
ENGINE_ENUM(GameVariantType, int,
            ChaptersAll = 0,  // all three chapters behind chapter buttons
            Chapter1 = 1,     // chapter 1 alone, with New Game and Continue
            Chapter2 = 2,     // chapter 2 alone
            Chapter3 = 3)     // chapter 3 alone
