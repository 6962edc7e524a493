/*
 * Owns the input devices and drives each frame of input. QueueEvent collects events, and Update
 * applies them in order to controls, passing each changed control to the enabled actions. The
 * static methods share one State object. Callbacks can change devices and actions in the middle of
 * a pass, so actions are walked by index and nulled instead of erased, and removed devices are
 * kept alive until Reset.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/core/Scratch.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputControlPath.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touchscreen.h"

namespace engine {

namespace {
struct State {
    std::vector<std::unique_ptr<InputDevice>> owned;    // connected devices
    std::vector<std::unique_ptr<InputDevice>> removed;  // disconnected, kept so old pointers stay valid
    std::vector<InputDevice*> devices;
    std::vector<InputDevice*> devicesScratch;
    // Indexed by InputDeviceType, so a new device type needs a larger array.
    InputDevice* current[4] = {};
    std::vector<InputEvent> queue;
    std::vector<InputEvent> applying;        // the queue being applied; keeps its capacity
    std::vector<InputControl*> changedHome;  // controls one event changed
    std::vector<InputEvent> frameEvents;
    Event<const InputEvent&> onEvent;
    std::vector<InputAction*> actions;  // enabled actions; null slots while iterating
    // A depth, not a flag: RemoveDevice can run inside Update, and its end must not compact the
    // slots under the outer loop.
    int iterating = 0;
    int updateCount = 0;
    int nextDeviceId = 1;
    bool defaultsMade = false;
};

// Never destroyed, so assets that outlive static destruction can still unregister.
State& S() {
    static State* state = new State();
    return *state;
}

void EnsureDefaults() {
    State& s = S();
    if (s.defaultsMade) return;
    // Set before the calls below, because AddDevice calls EnsureDefaults again and would recurse
    // without end.
    s.defaultsMade = true;
    InputSystem::AddDevice<Keyboard>();
    InputSystem::AddDevice<Mouse>();
}

void Compact() {
    State& s = S();
    if (s.iterating == 0) std::erase(s.actions, nullptr);
}
}  // namespace

void InputSystem::Update() {
    EnsureDefaults();
    State& s = S();
    ++s.updateCount;
    s.frameEvents.clear();
    ++s.iterating;

    // A device may be removed while frames begin; walk a copy kept between frames.
    s.devicesScratch.assign(s.devices.begin(), s.devices.end());
    for (InputDevice* device : s.devicesScratch) device->BeginFrame();

    // Controls held when an action was enabled count now, before this frame's events.
    for (size_t i = 0; i < s.actions.size(); ++i)
        if (InputAction* action = s.actions[i]) action->RunInitialStateCheck();

    // Events queued while these apply wait for the next frame. The two queues trade buffers,
    // so neither allocates once grown.
    std::vector<InputEvent>& events = s.applying;
    events.clear();
    events.swap(s.queue);
    for (const InputEvent& e : events) {
        // RemoveDevice purges the queue but not the batch being applied, so events of a device
        // removed by an earlier callback are dropped here.
        if (!e.device || !e.device->added()) continue;
        Scratch<InputControl*> changed(s.changedHome);
        if (e.type == InputEventType::Touch) {
            static_cast<Touchscreen*>(e.device)->ApplyTouch(e.touchId, e.touchPhase, e.value, *changed);
        } else if (e.control) {
            if (InputControl* c = e.control->Apply(e.value)) changed->push_back(c);
        }
        // The device that sent the latest event becomes current for its type before listeners and
        // actions run and may ask for it.
        s.current[static_cast<int>(e.device->type())] = e.device;
        s.frameEvents.push_back(e);
        s.onEvent.Invoke(e);
        for (InputControl* c : *changed) NotifyActions(c);
    }
    events.clear();

    // Deltas that got no event this frame return to zero, and the actions hear it.
    for (InputDevice* device : s.devicesScratch) {
        // Devices removed during this frame are still in the copy; their pointers hold because the
        // objects moved to the removed list.
        if (!device->added()) continue;
        for (InputControl* control : device->allControls()) {
            if (control->type() != InputControlType::Delta || !control->_resetPending) continue;
            control->_resetPending = false;
            if (control->SetState(Vector2::zero())) NotifyActions(control);
        }
    }

    --s.iterating;
    Compact();
}

// Rebuilds the device set but keeps listeners, registered actions and the update count.
// nextDeviceId keeps counting too, so an id cached in an InputControlPath cannot match a new
// device. Pointers to earlier devices and their controls, removed ones included, are no longer
// valid afterwards.
void InputSystem::Reset() {
    State& s = S();
    s.queue.clear();
    s.frameEvents.clear();
    for (InputAction* action : s.actions)
        if (action) action->ResetState();
    for (auto& d : s.owned) d->_added = false;
    s.owned.clear();
    s.removed.clear();
    s.devices.clear();
    std::fill(std::begin(s.current), std::end(s.current), nullptr);
    s.defaultsMade = false;
    EnsureDefaults();
}

InputDevice& InputSystem::AddDevice(std::unique_ptr<InputDevice> device) {
    EnsureDefaults();
    State& s = S();
    InputDevice& d = *device;
    d._deviceId = s.nextDeviceId++;
    d._added = true;
    // Names stay unique among connected devices: "Gamepad", "Gamepad1", ...
    const std::string base = d._layout;
    d._name = base;
    // The new device is not in s.devices yet; if it were, it would match its own name and the loop
    // would never end. With "Gamepad" and "Gamepad1" connected the third becomes "Gamepad2", and a
    // name freed by removal is used again.
    for (int n = 1; std::any_of(s.devices.begin(), s.devices.end(), [&](InputDevice* o) { return o->_name == d._name; }); ++n)
        d._name = base + std::to_string(n);
    s.owned.push_back(std::move(device));
    s.devices.push_back(&d);
    s.current[static_cast<int>(d.type())] = &d;
    return d;
}

void InputSystem::RemoveDevice(InputDevice& device) {
    State& s = S();
    auto it = std::find_if(s.owned.begin(), s.owned.end(), [&](const auto& p) { return p.get() == &device; });
    if (it == s.owned.end()) return;
    device._added = false;
    std::erase_if(s.queue, [&](const InputEvent& e) { return e.device == &device; });
    // Ownership moves before the emptied slot is erased, so device stays valid for the callbacks
    // below.
    s.removed.push_back(std::move(*it));
    s.owned.erase(it);
    std::erase(s.devices, &device);
    InputDevice*& current = s.current[static_cast<int>(device.type())];
    if (current == &device) {
        current = nullptr;
        // There is no break, so the last match wins: the most recently added device of that type.
        for (InputDevice* d : s.devices)
            if (d->type() == device.type()) current = d;
    }
    // While the depth is raised, an action unregistered by a callback is nulled in place, so the
    // indexes keep their meaning.
    ++s.iterating;
    for (size_t i = 0; i < s.actions.size(); ++i)
        if (InputAction* action = s.actions[i]) action->OnDeviceRemoved(device);
    --s.iterating;
    Compact();
}

const std::vector<InputDevice*>& InputSystem::devices() {
    EnsureDefaults();
    return S().devices;
}

InputDevice* InputSystem::current(InputDeviceType type) {
    EnsureDefaults();
    return S().current[static_cast<int>(type)];
}

Event<const InputEvent&>& InputSystem::onEvent() { return S().onEvent; }

const std::vector<InputEvent>& InputSystem::eventsThisFrame() { return S().frameEvents; }

int InputSystem::updateCount() { return S().updateCount; }

// Resolves against the current device of the path's type, so the result can change as another
// device is used. A bad path and a missing device both give null.
InputControl* InputSystem::FindControl(std::string_view bindingPath) {
    InputControlPath path;
    std::string error;
    if (!InputControlPath::Parse(bindingPath, path, error)) return nullptr;
    InputDevice* device = current(path.deviceType);
    return device ? device->FindControl(path.controlPath) : nullptr;
}

void InputSystem::QueueEvent(const InputEvent& event) { S().queue.push_back(event); }

void InputSystem::RegisterAction(InputAction& action) {
    State& s = S();
    // Registering twice has no effect. An action added during a pass lands at the end and is
    // reached by that same pass.
    if (std::find(s.actions.begin(), s.actions.end(), &action) == s.actions.end()) s.actions.push_back(&action);
}

void InputSystem::UnregisterAction(InputAction& action) {
    State& s = S();
    auto it = std::find(s.actions.begin(), s.actions.end(), &action);
    if (it == s.actions.end()) return;
    if (s.iterating > 0) *it = nullptr;
    else s.actions.erase(it);
}

void InputSystem::NotifyActions(InputControl* changed) {
    State& s = S();
    // Index loop: callbacks may enable actions (appended) or destroy them (nulled).
    for (size_t i = 0; i < s.actions.size(); ++i)
        if (InputAction* action = s.actions[i]) action->Evaluate(changed, false);
}

}  // namespace engine
