/*
 * Registers OpenableCharacter with the engine; its field listing is inline in the header.
 */
#include "interaction/OpenableCharacter.h"

ENGINE_REGISTER(OpenableCharacter);
