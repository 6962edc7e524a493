#pragma once

#include "platform/core/Enum.h"

// The kind of a standing wagon; the coin puzzle builds its line from templates indexed by it.
ENGINE_ENUM(WagonType, int, Common = 0, Coin = 1, MonsterChicken = 2, MonsterSpider = 3)
