#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/GlFunctions.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace apptest {

// Mesa's software driver keeps some of what it allocates while loading, compiling and drawing
// until the program ends; the leak checker looks away while a test window lives, so the
// sanitizer runs report leaks of the code they test elsewhere, not the driver's.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#endif
};

// A small hidden window with an OpenGL 3.3 core context for drawing tests: on the desktop's
// display when there is one, else SDL's offscreen driver (EGL). Check ok() and skip if false.
class GlTestWindow {
public:
    GlTestWindow(int width, int height) : _width(width), _height(height) {
        const char* display = std::getenv("DISPLAY");
        if (!(display && *display) && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // Video stays up for the whole test program: shutting it down unloads the GL driver,
        // whose allocations then show as leaks of an unknown library under the sanitizers.
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            _error = SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        _window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!_window) {
            _error = SDL_GetError();
            return;
        }
        _context = SDL_GL_CreateContext(_window);
        if (!_context) {
            _error = SDL_GetError();
            return;
        }
        std::string missing;
        if (!engine::gl::LoadFunctions(&missing)) {
            _error = "missing " + missing;
            return;
        }
        _ok = true;
    }
    ~GlTestWindow() {
        if (_context) SDL_GL_DeleteContext(_context);
        if (_window) SDL_DestroyWindow(_window);
    }
    GlTestWindow(const GlTestWindow&) = delete;
    GlTestWindow& operator=(const GlTestWindow&) = delete;

    bool ok() const { return _ok; }
    const std::string& error() const { return _error; }
    int width() const { return _width; }
    int height() const { return _height; }
    SDL_Window* window() const { return _window; }

private:
    DriverAllocations _driver;  // first: looks away for the window's whole life
    int _width, _height;
    bool _ok = false;
    std::string _error;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};

// One pixel of RGBA rows read from the top, addressed from the bottom left.
struct Rgba {
    int r, g, b, a;
};
inline Rgba PixelAt(const std::vector<uint8_t>& rows, int width, int height, int x, int yFromBottom) {
    const size_t i = (static_cast<size_t>(height - 1 - yFromBottom) * width + x) * 4;
    return {rows[i], rows[i + 1], rows[i + 2], rows[i + 3]};
}

}  // namespace apptest
