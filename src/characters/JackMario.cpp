/*
 * Registers the type with the engine; AnimatedJack supplies the behaviour.
 */
#include "characters/JackMario.h"

ENGINE_REGISTER(JackMario);
