#pragma once

#include "characters/AnimatedJack.h"

// The developer Jack, typing at his laptop until he gets what he wants.
class JackDev : public AnimatedJack {};
