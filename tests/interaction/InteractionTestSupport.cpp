/*
 * Registers CallProbe in one source file, so scene calls can name it.
 */
#include "InteractionTestSupport.h"

ENGINE_REGISTER(test::CallProbe);
