#include "core/GameSettings.h"

#include <stdexcept>

#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"

ENGINE_REGISTER(GameSettings);

const GameSettings& GameSettings::Current() {
    // Looked up on every call: the resources keep it loaded, and a test may swap it.
    const GameSettings* settings = engine::Resources::Load<GameSettings>("GameSettings");
    if (!settings) throw std::runtime_error("The \"GameSettings\" asset is missing");
    return *settings;
}
