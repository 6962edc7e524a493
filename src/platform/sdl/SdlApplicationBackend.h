#pragma once

#include <SDL.h>

#include <string>

#include "platform/core/Application.h"

namespace engine {

// Application and Cursor requests on SDL: web addresses open in the user's browser through
// SDL_OpenURL (never a shell), a locked cursor is SDL's relative mouse mode, a confined one a
// window grab; Quit ends the loop.
class SdlApplicationBackend : public ApplicationBackend {
public:
    explicit SdlApplicationBackend(SDL_Window* window) : _window(window) {}

    // Hands the address to the system's browser.
    void OpenURL(const std::string& url) override;
    // Shows or hides the pointer and locks it to the window (relative mode) or confines it.
    void ApplyCursor(bool visible, CursorLockMode lock) override;
    // Asks the loop to end after this frame.
    void Quit() override;

private:
    SDL_Window* _window;
};

}  // namespace engine
