#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math/Vector2.h"

namespace engine {

class InputDevice;

// What a control holds and how it reacts to events.
enum class InputControlType {
    Button = 0,   // 0 or 1 (keys, buttons)
    Axis = 1,     // a float, 0..1 for triggers, -1..1 for stick axes
    Vector2 = 2,  // a 2D value (positions)
    Stick = 3,    // a 2D value in the unit square, with x, y, up, down, left, right parts
    Dpad = 4,     // like a stick, driven by its four direction buttons
    Delta = 5,    // a 2D movement summed over the frame and back to zero the next frame
};

// One control of a device: a key, a button, an axis, a stick, a pointer delta. Holds the value
// of the present frame and knows whether it went down or up during this frame.
class InputControl {
public:
    // Actuation at or above which a control counts as pressed.
    static constexpr float kPressPoint = 0.5f;

    InputControl(InputDevice& device, std::string name, InputControlType type, InputControl* parent);
    InputControl(const InputControl&) = delete;
    InputControl& operator=(const InputControl&) = delete;

    const std::string& name() const { return _name; }
    InputControlType type() const { return _type; }
    InputDevice& device() const { return *_device; }
    InputControl* parent() const { return _parent; }
    const std::vector<InputControl*>& children() const { return _children; }
    // Path inside the device: "leftStick/up".
    const std::string& localPath() const { return _localPath; }
    // Path as bindings write it: "<Gamepad>/leftStick/up".
    std::string bindingPath() const;
    // True for controls that hold a 2D value.
    bool isVector() const { return _type == InputControlType::Vector2 || _type == InputControlType::Stick ||
                                   _type == InputControlType::Dpad || _type == InputControlType::Delta; }

    // The present float value; a 2D control reads its magnitude.
    float ReadFloat() const { return isVector() ? _value.magnitude() : _value.x; }
    // The present 2D value; a float control reads (value, 0).
    engine::Vector2 ReadVector2() const { return isVector() ? _value : engine::Vector2(_value.x, 0.0f); }
    // The present value as float, Vector2 or bool (pressed).
    template <class T>
    T ReadValue() const {
        if constexpr (std::is_same_v<T, engine::Vector2>) return ReadVector2();
        else if constexpr (std::is_same_v<T, bool>) return isPressed();
        else {
            static_assert(std::is_same_v<T, float>, "controls read as float, Vector2 or bool");
            return ReadFloat();
        }
    }
    // How far the control is pushed: |value| or the vector's length.
    float magnitude() const { return isVector() ? _value.magnitude() : (_value.x < 0 ? -_value.x : _value.x); }

    // Held down now.
    bool isPressed() const { return _pressed; }
    // Went down during this frame's update.
    bool wasPressedThisFrame() const;
    // Went up during this frame's update.
    bool wasReleasedThisFrame() const;

    // The direct child with this name (case-insensitive), or null.
    InputControl* FindChild(std::string_view name) const;
    // True when `other` is this control, one of its parents or one of its children.
    bool IsRelatedTo(const InputControl& other) const;

    // Queues a new value for the next update; a delta control adds it to the frame's sum, a part
    // of a stick or dpad moves that part of its parent.
    void QueueValue(float value);
    void QueueValue(engine::Vector2 value);

private:
    friend class InputDevice;
    friend class InputSystem;
    friend class Touchscreen;

    // Applies an event's value; returns the topmost control whose value changed, or null.
    InputControl* Apply(engine::Vector2 value);
    // Writes the value, updates the press flags and the derived parts. Returns whether it changed.
    bool SetState(engine::Vector2 value);
    void UpdatePressed();
    engine::Vector2 PartValueFor(const InputControl& parent) const;

    InputDevice* _device;
    InputControl* _parent;
    std::string _name;
    std::string _localPath;
    InputControlType _type;
    std::vector<InputControl*> _children;

    engine::Vector2 _value;   // float controls use x
    bool _pressed = false;
    int _pressedUpdate = -1;  // update number in which it last went down
    int _releasedUpdate = -1; // update number in which it last went up
    bool _resetPending = false;  // delta controls: the next event of the frame starts from zero
};

}  // namespace engine
