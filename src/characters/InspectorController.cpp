#include "characters/InspectorController.h"

ENGINE_REGISTER(InspectorController);
