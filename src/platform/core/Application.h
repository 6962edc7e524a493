#pragma once

#include <string>

#include "platform/core/Cursor.h"

namespace engine {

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

}  // namespace engine
