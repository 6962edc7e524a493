#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace engine {

class Touchscreen;

// The pointer id of the mouse in UI pointer events; touches use their own ids (0 and up).
constexpr int kMousePointerId = -1;

// Where the platform's pointers (mouse, touches) reach the UI widgets (the event system).
// Screen positions are pixels, origin bottom-left, y up.
class UiPointer {
public:
    // Where the mouse at `screenPos` works the UI: there, or the screen's centre while the
    // cursor is locked, as a locked cursor sits at the crosshair.
    static Vector2 MousePoint(Vector2 screenPos);
    // A pointer went down at a screen position.
    static void Down(int pointerId, Vector2 screenPos);
    // A pointer moved to a screen position.
    static void Move(int pointerId, Vector2 screenPos);
    // A pointer went up at a screen position.
    static void Up(int pointerId, Vector2 screenPos);
    // A finger event: the touchscreen gets it for the next input update, and the UI hears it
    // right after that update, so a widget that looks its finger up on the pressed event
    // (the look area) finds it. Began is a press, Moved a move, Ended and Canceled a release.
    static void Finger(Touchscreen& screen, int touchId, TouchPhase phase, Vector2 screenPos);
    // The screen position of the centre of the named UI object; false with the reason.
    static bool CentreOf(const std::string& objectName, Vector2& screen, std::string& error);
    // The text of every label a player can see (UI texts that the UI renderer draws, and active
    // 3D labels), by object name.
    static nlohmann::json Labels();
};

}  // namespace engine
