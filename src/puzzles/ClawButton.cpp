#include "puzzles/ClawButton.h"

ENGINE_REGISTER(ClawButton);
