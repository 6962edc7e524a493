/*
 * Only registers the marker component with the engine's type registry.
 */
#include "trains/WagonSolid.h"

#include "platform/core/TypeRegistry.h"

ENGINE_REGISTER(WagonSolid);
