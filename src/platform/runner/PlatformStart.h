#pragma once

#include <functional>

namespace engine {

// The game's start of a run: called once per run (windowed or headless), after the engine and
// the key-value store are up and before the first scene loads. `hasTouchscreen` tells whether
// the machine has a touchscreen (headless: only with --touchscreen). The game stores its
// first-start choices here, e.g. KeyboardMouse as the input type on a desktop.
using PlatformStartHook = void (*)(bool hasTouchscreen);
// Installed once by the game library from a static initialiser, so every program built on it
// (the executable, tests, benchmarks) starts a run as the game does. A plain function pointer
// is set before any static initialiser runs, whatever their order.
void SetGamePlatformStart(PlatformStartHook hook);

// Set by a test or benchmark that needs its own start of a run: runs in place of the game's.
extern std::function<void(bool hasTouchscreen)> onPlatformStart;

// Marks the platform as mobile when it has a touchscreen, then calls onPlatformStart if set,
// else the game's hook.
void StartPlatform(bool hasTouchscreen);

}  // namespace engine

namespace app {
using engine::onPlatformStart;
}  // namespace app
