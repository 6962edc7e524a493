#include "puzzles/WallMarkLevel3.h"

ENGINE_REGISTER(WallMarkLevel3);
