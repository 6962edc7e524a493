#pragma once

#include "characters/AnimatedJack.h"

// The plumber Jack in red cap and overalls, hopping about until he gets what he wants.
class JackMario : public AnimatedJack {};
