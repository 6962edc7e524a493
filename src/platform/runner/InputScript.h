#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace engine {

using Json = nlohmann::json;

// One timed event of a scripted run.
struct ScriptEvent {
    enum class Kind { Key, MouseMove, MouseButton, Gamepad, Touch, Click };

    double t = 0.0;                 // seconds on the game clock at which it is queued
    int entry = 0;                  // position in the file, for messages
    Kind kind = Kind::Key;
    Key key = Key::A;               // Key
    bool down = false;              // Key, MouseButton
    Vector2 vector;                 // MouseMove: delta; Touch: position
    MouseButton button = MouseButton::Left;       // MouseButton
    std::vector<std::pair<std::string, Json>> controls;  // Gamepad: control path and value
    int touchId = 0;                // Touch
    TouchPhase phase = TouchPhase::None;  // Touch
    std::string object;             // Click: name of the UI object
};

// A parsed input file: the events in time order (file order among equal times).
struct InputScript {
    std::vector<ScriptEvent> events;

    // Reads a JSON array of events from a file; on failure `error` names the file and the entry.
    static bool Load(const std::string& path, InputScript& out, std::string& error);
    // Reads events from JSON; `source` names the input in messages.
    static bool Parse(const Json& doc, const std::string& source, InputScript& out, std::string& error);
    // True when some event needs a touchscreen.
    bool HasTouches() const;
};

}  // namespace engine
