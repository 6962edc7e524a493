#include "platform/runner/PlatformStart.h"

#include "platform/core/Application.h"

namespace engine {

std::function<void(bool hasTouchscreen)> onPlatformStart;

void StartPlatform(bool hasTouchscreen) {
    Application::SetIsMobilePlatform(hasTouchscreen);
    if (onPlatformStart) onPlatformStart(hasTouchscreen);
}

}  // namespace engine
