#pragma once

#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace engine {

class InputDevice;
class InputControl;

enum class InputEventType {
    Value = 0,  // a control took a new value (a delta control adds it to this frame's sum)
    Touch = 1,  // a finger began, moved, rested, ended or was cancelled
};

// One input event from the stream: which device, which control, and what happened.
struct InputEvent {
    InputEventType type = InputEventType::Value;
    InputDevice* device = nullptr;    // the device that produced it
    InputControl* control = nullptr;  // the control it names (a touch names the screen's position)
    Vector2 value;                    // float controls use x; touches carry the finger position
    int touchId = 0;                  // touches only
    TouchPhase touchPhase = TouchPhase::None;  // touches only
};

}  // namespace engine
