#include "characters/Dog.h"

ENGINE_REGISTER(Dog);
