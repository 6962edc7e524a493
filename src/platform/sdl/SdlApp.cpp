/*
 * Opens an SDL window with an OpenGL context and runs the engine in it until the session finishes,
 * the play time is up or the window is closed. RunWindowed sets the renderer, fonts, input and
 * application backend around one RunSession, then repeats a fixed frame order: poll events, step
 * the session, draw canvases and overlay, swap. A screenshot run differs from play: it uses a
 * fixed step, no vsync and no pacing, and writes a PNG from its last frame. The Window is created
 * before the objects that use its context, so it is destroyed after them.
 */
#include "platform/sdl/SdlApp.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSystem.h"
#include "platform/runner/RunSession.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/FrameOverlay.h"
#include "platform/sdl/GlFunctions.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlApplicationBackend.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/UiRenderer.h"

namespace engine {

namespace {

constexpr const char* kNoDisplayHint = "run it without a window: deadline --headless --seconds 5 (see --help)";

// A variable that is set but empty counts as unset.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// On X11/Wayland desktops SDL needs one of these; without them it would quietly pick a
// driver that shows nothing.
bool HasDisplay() {
#if defined(__linux__) || defined(__FreeBSD__)
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER");
#else
    return true;
#endif
}

// Everything SDL and GL that lives for the run, torn down in reverse order.
struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The context goes before its window and SDL_Quit comes last. Null handles are skipped, so
    // this also cleans up after CreateWindow stopped halfway.
    ~Window() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// Fills w step by step. On failure it sets error and leaves the handles made so far in w, whose
// destructor releases them. The GL attributes must be set before SDL_CreateWindow, because SDL
// reads them when it makes the window and the context.
bool CreateWindow(Window& w, const RunnerOptions& options, std::string& error) {
#if defined(__ANDROID__) || (defined(__APPLE__) && TARGET_OS_IPHONE)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // Has to be known before GlRenderer::Init runs, which RunWindowed calls after this function.
    GlProgram::SetEs(true);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    w.window = SDL_CreateWindow("Dead Line", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
    if (!w.window) {
        error = std::string("the window cannot be opened: ") + SDL_GetError();
        return false;
    }
    w.context = SDL_GL_CreateContext(w.window);
    if (!w.context) {
        error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        return false;
    }
    std::string missing;
    // Needs the context made above, which SDL has also made current. On failure, missing goes into
    // the error text.
    if (!gl::LoadFunctions(&missing)) {
        error = "the OpenGL driver lacks " + missing;
        return false;
    }
    return true;
}

}  // namespace

int RunWindowed(const RunnerOptions& given) {
    if (!HasDisplay()) {
        std::fprintf(stderr, "deadline: no display (DISPLAY and WAYLAND_DISPLAY are unset); %s\n", kNoDisplayHint);
        // Code 2 is kept for having no display; failures after SDL has started return 1.
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "deadline: no display (%s); %s\n", SDL_GetError(), kNoDisplayHint);
        return 2;
    }
    // A copy, because the time limit, size, headless and touchscreen settings are adjusted below
    // before the session sees them.
    RunnerOptions options = given;
    const bool screenshot = !options.screenshot.empty();
    // A screenshot is taken at a fixed frame time after a known stretch of game time.
    if (screenshot && options.frames < 0 && options.seconds < 0.0f) options.seconds = 1.0f;
    // Played at the real frame time, --seconds is time on the clock, not a count of frames.
    const double playSeconds = !screenshot && options.frames < 0 ? options.seconds : -1.0;
    // The limit moves from the session to timeUp below. With --seconds 5 and no frame count,
    // playSeconds becomes 5 and options.seconds -1; with a frame count or a screenshot,
    // playSeconds stays -1 and the session keeps its own limits.
    if (playSeconds >= 0.0) options.seconds = -1.0f;

    Window w;
    std::string error;
    if (!CreateWindow(w, options, error)) {
        std::fprintf(stderr, "deadline: %s\n", error.c_str());
        return 1;
    }
    // Screenshots run as fast as they can; play waits for the display, or paces itself without vsync.
    const bool vsync = !screenshot && SDL_GL_SetSwapInterval(1) == 0;
    // Covers both a screenshot run and a driver that refused an interval of 1.
    if (!vsync) SDL_GL_SetSwapInterval(0);

    int drawableW = 0, drawableH = 0, windowW = 0, windowH = 0;
    SDL_GL_GetDrawableSize(w.window, &drawableW, &drawableH);
    SDL_GetWindowSize(w.window, &windowW, &windowH);
    // From here on the engine's size is in drawable pixels, not window units. A 1280x720 window on
    // a display with a scale of 2 gives 2560x1440.
    options.width = drawableW;
    options.height = drawableH;

    auto renderer = std::make_unique<GlRenderer>();
    if (!renderer->Init(error)) {
        std::fprintf(stderr, "deadline: renderer: %s\n", error.c_str());
        return 1;
    }
    FontLibrary fonts;
    SceneRenderer scene(*renderer, fonts);
    scene.SetSize(drawableW, drawableH);
    UiRenderer ui(renderer->ui(), fonts, scene);
    FrameOverlay overlay;
    SdlInput input;
    input.SetSizes(windowW, windowH, drawableW, drawableH);

    SdlApplicationBackend backend(w.window);
    // The backend is a local object, so every way out of this function after this line has to set
    // the pointer back to null.
    Application::SetBackend(&backend);
    // The window's run: a touchscreen when the machine has one or it was asked for.
    options.headless = false;
    options.touchscreen = SDL_GetNumTouchDevices() > 0 || options.touchscreen;
    int code = 0;
    {
        // The enclosing block ends the session's lifetime while the backend, renderer and window
        // still exist.
        RunSession session;
        if (!session.Begin(options, error)) {
            std::fprintf(stderr, "deadline: %s\n", error.c_str());
            Application::SetBackend(nullptr);
            return 1;
        }
        // Attached only once Begin has succeeded, and detached again before End. A run without a
        // render system simply skips it.
        if (RenderSystem* rs = RenderSystem::current()) rs->SetBackend(&scene);
        Debug::Log(std::string("OpenGL ") + reinterpret_cast<const char*>(gl::glGetString(GL_VERSION)) + " on " +
                   reinterpret_cast<const char*>(gl::glGetString(GL_RENDERER)));
        const float fixedStep = session.engine().options().frameTime;
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        // Read just before the loop, so that the start-up work is not counted in the first frame's
        // time.
        Uint64 last = SDL_GetPerformanceCounter();
        bool windowClosed = false;
        // A negative playSeconds means no limit. The small tolerance stops a rounding error in the
        // summed time from costing one more frame.
        auto timeUp = [&] { return playSeconds >= 0.0 && Time::state().unscaledTime + 1e-6 >= playSeconds; };
        while (!session.finished() && !windowClosed && !timeUp()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) windowClosed = true;
                else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Both sizes are read again, since input needs their ratio while the engine
                    // and scene need the drawable's pixels.
                    SDL_GL_GetDrawableSize(w.window, &drawableW, &drawableH);
                    SDL_GetWindowSize(w.window, &windowW, &windowH);
                    input.SetSizes(windowW, windowH, drawableW, drawableH);
                    Screen::SetSize(drawableW, drawableH);
                    scene.SetSize(drawableW, drawableH);
                } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F3) {
                    // Key repeats are excluded above, so holding F3 toggles once. The event still
                    // goes on to the engine as an ordinary key.
                    overlay.Toggle();
                    input.Handle(e);
                } else {
                    input.Handle(e);
                }
            }
            // Leaves before the step, so no further frame is run or drawn once a quit event has
            // been read, whether from the window or from the backend's Quit.
            if (windowClosed) break;
            const Uint64 now = SDL_GetPerformanceCounter();
            const double frameSeconds = static_cast<double>(now - last) / frequency;
            last = now;
            session.Step(screenshot ? fixedStep : static_cast<float>(frameSeconds));

            // The scene was drawn in the engine's render step; the canvases and overlay go on top.
            ui.Draw(drawableW, drawableH);
            renderer->ui().Begin(drawableW, drawableH);
            overlay.Draw(renderer->ui(), fonts, drawableH);
            renderer->ui().End();
            // Measured before the swap, so waiting for vsync is left out, while frameSeconds spans
            // the whole time since the previous frame began.
            const double workSeconds = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            overlay.AddFrame(frameSeconds, workSeconds);

            // Must come before the swap, after which the contents of the back buffer are
            // undefined. The overlay is already drawn, so it is in the picture if it is on.
            if (screenshot && session.finished()) {
                std::vector<uint8_t> pixels;
                int pw = 0, ph = 0;
                if (!renderer->ReadPixels(pixels, pw, ph) || !WritePng(options.screenshot, pw, ph, pixels, error)) {
                    std::fprintf(stderr, "deadline: screenshot: %s\n", error.c_str());
                    code = 1;
                } else {
                    Debug::Log("Screenshot written: " + options.screenshot);
                }
            }
            SDL_GL_SwapWindow(w.window);
            if (!screenshot) {
                // A positive rate set by the game wins even with vsync. Otherwise vsync alone
                // paces the loop, and without it the loop holds to 60 frames a second.
                const int target = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : (vsync ? 0 : 60);
                if (target > 0) {
                    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
                    const double rest = 1.0 / target - spent;
                    // At 60 frames a second with 10 ms spent, 6.67 ms are left and the delay is
                    // cut to 6 ms. A rest of 1 ms or less is not slept at all.
                    if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
                }
            }
        }
        // windowClosed can only be set before the frame that would finish the session, so no
        // picture has been written in this case.
        if (screenshot && windowClosed) {
            std::fprintf(stderr, "deadline: the window was closed before the screenshot was taken\n");
            code = 1;
        }
        if (!session.WriteDump(error)) {
            std::fprintf(stderr, "deadline: %s\n", error.c_str());
            code = 1;
        }
        // The pads hold pointers to engine devices, so they are dropped before the session ends.
        // The destructor's later call finds an empty map.
        input.CloseControllers();
        if (RenderSystem* rs = RenderSystem::current()) rs->SetBackend(nullptr);
        session.End();
    }
    Application::SetBackend(nullptr);
    renderer.reset();
    return code;
}

}  // namespace engine
