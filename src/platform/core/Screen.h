#pragma once

namespace engine {

// The size of the game's window or screen, in pixels.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The platform tells the engine its size.
    static void SetSize(int width, int height);
};

}  // namespace engine
