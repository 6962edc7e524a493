#include "platform/sdl/SdlApplicationBackend.h"

#include "platform/core/Debug.h"

namespace engine {

void SdlApplicationBackend::OpenURL(const std::string& url) {
    if (url.empty()) return;
    if (SDL_OpenURL(url.c_str()) != 0) Debug::LogWarning("OpenURL " + url + " failed: " + SDL_GetError());
}

void SdlApplicationBackend::ApplyCursor(bool visible, CursorLockMode lock) {
    const bool locked = lock == CursorLockMode::Locked;
    // Relative mode hides the pointer and reports only movement, which is what a locked look wants.
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    if (_window) SDL_SetWindowGrab(_window, lock == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(visible && !locked ? SDL_ENABLE : SDL_DISABLE);
}

void SdlApplicationBackend::Quit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

}  // namespace engine
