#pragma once

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

// The mouse pointer's visibility and lock; the application backend applies them.
class Cursor {
public:
    static bool visible();
    static void SetVisible(bool visible);
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
};

}  // namespace engine
