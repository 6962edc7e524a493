/*
 * Holds the two start hooks of a run and calls at most one of them, after the mobile flag is set,
 * so the hook can already read it.
 */
#include "platform/runner/PlatformStart.h"

#include "platform/core/Application.h"

namespace engine {

namespace {
PlatformStartHook s_gameStart = nullptr;
}  // namespace

std::function<void(bool hasTouchscreen)> onPlatformStart;

void SetGamePlatformStart(PlatformStartHook hook) { s_gameStart = hook; }

void StartPlatform(bool hasTouchscreen) {
    Application::SetIsMobilePlatform(hasTouchscreen);
    if (onPlatformStart) onPlatformStart(hasTouchscreen);
    else if (s_gameStart) s_gameStart(hasTouchscreen);
}

}  // namespace engine
