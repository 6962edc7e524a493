/*
 * Keeps one shared state for the application, the screen and the cursor, and passes requests on to
 * a platform backend when one is set. Setters store their value first, so getters answer the same
 * with or without a backend. Both cursor setters go through ApplyCursor, which sends visibility
 * and lock together.
 */
#include "platform/core/Application.h"

#include "platform/core/Debug.h"
#include "platform/core/Screen.h"

namespace engine {

namespace {

struct AppState {
    ApplicationBackend* backend = nullptr;
    std::string lastURL;
    bool quit = false;
    bool mobile = false;
    int targetFrameRate = -1;
    int width = 1280;
    int height = 720;
    bool cursorVisible = true;
    CursorLockMode lock = CursorLockMode::None;
};

// The state is built on the first call, so it can be used even while other static objects are
// being set up.
AppState& S() {
    static AppState s;
    return s;
}

void ApplyCursor() {
    if (S().backend) S().backend->ApplyCursor(S().cursorVisible, S().lock);
}

}  // namespace

void Application::OpenURL(const std::string& url) {
    S().lastURL = url;
    if (S().backend) S().backend->OpenURL(url);
    else Debug::Log("OpenURL: " + url);
}

void Application::Quit() {
    // The flag is set without a backend too, so quitRequested can be polled in either case.
    S().quit = true;
    if (S().backend) S().backend->Quit();
}

bool Application::isMobilePlatform() { return S().mobile; }
void Application::SetIsMobilePlatform(bool value) { S().mobile = value; }
bool Application::quitRequested() { return S().quit; }
const std::string& Application::lastOpenedURL() { return S().lastURL; }
int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

void Application::SetBackend(ApplicationBackend* backend) {
    S().backend = backend;
    // Cursor settings made before the backend was set reach it here.
    ApplyCursor();
}

void Application::Reset() {
    // The backend pointer and the screen size are carried over the reset; everything else, such as
    // the quit flag and the last address, returns to its default.
    ApplicationBackend* backend = S().backend;
    int w = S().width, h = S().height;
    S() = AppState{};
    S().backend = backend;
    S().width = w;
    S().height = h;
}

// Screen and Cursor keep their values in the application's state; Reset keeps the screen size.
int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return 96.0f; }
void Screen::SetSize(int width, int height) {
    S().width = width;
    S().height = height;
}

bool Cursor::visible() { return S().cursorVisible; }
void Cursor::SetVisible(bool visible) {
    S().cursorVisible = visible;
    ApplyCursor();
}
CursorLockMode Cursor::lockState() { return S().lock; }
void Cursor::SetLockState(CursorLockMode mode) {
    S().lock = mode;
    ApplyCursor();
}

}  // namespace engine
