#include "puzzles/CoinBox.h"

ENGINE_REGISTER(CoinBox);
