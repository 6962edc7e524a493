#pragma once

#include "platform/math/Vector2.h"

namespace engine {

// Where a finger is in its contact with the screen.
enum class TouchPhase {
    None = 0,
    Began = 1,       // first frame of contact
    Moved = 2,       // moved this frame
    Stationary = 3,  // held without moving this frame
    Ended = 4,       // lifted this frame; gone next frame
    Canceled = 5,    // lost by the platform this frame; gone next frame
};

// One finger on a touchscreen, as seen in the present frame. Positions are pixels, origin
// bottom-left, y up.
struct Touch {
    int touchId = 0;                  // platform id, stable for the life of the contact
    Vector2 position;                 // where the finger is now
    Vector2 delta;                    // movement since the last frame
    Vector2 startPosition;            // where the contact began
    TouchPhase phase = TouchPhase::None;
    bool beganThisFrame = false;      // the contact began in this frame (even if it also moved or ended)

    // True while the finger is still on the screen.
    bool isInProgress() const { return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary; }
    // True when the contact ended or was cancelled in this frame.
    bool endedThisFrame() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

}  // namespace engine
