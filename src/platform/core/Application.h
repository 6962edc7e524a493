#pragma once

#include <string>

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

// What the platform does for Application and Cursor requests (the SDL app, or nothing).
class ApplicationBackend {
public:
    virtual ~ApplicationBackend() = default;
    virtual void OpenURL(const std::string& url) = 0;
    virtual void ApplyCursor(bool visible, CursorLockMode lock) = 0;
    virtual void Quit() = 0;
};

class Application {
public:
    // Opens a web address in the user's browser (recorded, so tests can read it).
    static void OpenURL(const std::string& url);
    static void Quit();
    static bool isMobilePlatform();
    static void SetIsMobilePlatform(bool value);
    static bool quitRequested();
    static const std::string& lastOpenedURL();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    static void SetBackend(ApplicationBackend* backend);
    static void Reset();
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The platform tells the engine its size.
    static void SetSize(int width, int height);
};

class Cursor {
public:
    static bool visible();
    static void SetVisible(bool visible);
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
};

}  // namespace engine
