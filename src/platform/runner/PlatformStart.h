#pragma once

#include <functional>

namespace engine {

// Set by the game: called once per run of the executable (windowed or headless), after the
// engine and the key-value store are up and before the first scene loads. `hasTouchscreen`
// tells whether the machine has a touchscreen (headless: only with --touchscreen). The game
// stores its first-start choices here, e.g. KeyboardMouse as the input type on a desktop.
extern std::function<void(bool hasTouchscreen)> onPlatformStart;

// Marks the platform as mobile when it has a touchscreen, then calls onPlatformStart if set.
void StartPlatform(bool hasTouchscreen);

}  // namespace engine

namespace app {
using engine::onPlatformStart;
}  // namespace app
