#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/input/InputDevice.h"
#include "platform/input/InputEvent.h"

namespace engine {

class InputAction;

// The input system: connected devices, the queue of events the backend (or a test) feeds, and
// the enabled actions. The engine calls Update at the start of every frame.
class InputSystem {
public:
    // Applies the queued events in order, sets this frame's pressed/released flags, ends the
    // previous frame's deltas and touches, and raises the events of enabled actions.
    static void Update();
    // Drops queued events and restores the default devices (a keyboard and a mouse). Actions keep
    // their subscriptions; enabled ones return to waiting without raising anything.
    static void Reset();

    // Connects a new device of type T (Keyboard, Mouse, Gamepad, Touchscreen); it becomes current.
    template <class T>
    static T& AddDevice() { return static_cast<T&>(AddDevice(std::make_unique<T>())); }
    static InputDevice& AddDevice(std::unique_ptr<InputDevice> device);
    // Disconnects a device: its queued events are dropped, actions it drove are cancelled, and
    // the current device of its type falls back to the last other one connected.
    static void RemoveDevice(InputDevice& device);
    // Connected devices in the order they were added.
    static const std::vector<InputDevice*>& devices();
    // The current device of a type (used or connected last), or null.
    static InputDevice* current(InputDeviceType type);

    // Raised for every event during Update, after the device took it and before actions see it.
    static Event<const InputEvent&>& onEvent();
    // The events applied by the last Update, in order.
    static const std::vector<InputEvent>& eventsThisFrame();
    // Number of updates so far; pressed/released flags compare against it.
    static int updateCount();
    // The control at a binding path ("<Keyboard>/w") on the current device of its layout, or null.
    static InputControl* FindControl(std::string_view bindingPath);

    // Appends an event for the next update (devices' Queue... operations call this).
    static void QueueEvent(const InputEvent& event);

private:
    friend class InputAction;
    static void RegisterAction(InputAction& action);
    static void UnregisterAction(InputAction& action);
    static void NotifyActions(InputControl* changed);
};

}  // namespace engine
