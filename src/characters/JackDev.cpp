/*
 * Registers the type with the engine; its behaviour comes from AnimatedJack.
 */
#include "characters/JackDev.h"

ENGINE_REGISTER(JackDev);
