/*
 * Turns control changes on input devices into started, performed and canceled events for one
 * action. Each evaluation samples every binding entry, then a routine for the action's type picks
 * a result, updates the state and fires the events. Callbacks may disable, re-enable or destroy
 * the action, so state is stored before an event goes out and Fire reports whether it is still
 * valid to go on. Enabling registers the action with the input system and starts it from a reset
 * state.
 */
#include "platform/input/InputAction.h"

#include <cmath>

#include "platform/core/Scratch.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputActionMap.h"
#include "platform/input/InputControl.h"
#include "platform/input/InputDevice.h"
#include "platform/input/InputSystem.h"

namespace engine {

namespace {
// Lower than the press point, so that a trigger hovering around that point does not perform again
// and again.
constexpr float kReleasePoint = InputControl::kPressPoint * 0.75f;

// Scalar controls carry their value in x, and the sign is dropped, so an axis at -1 is as actuated
// as one at 1.
float Magnitude(Vector2 v, bool isVector) { return isVector ? v.magnitude() : std::fabs(v.x); }
bool SameValue(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
}  // namespace

InputDevice* InputAction::CallbackContext::device() const { return _control ? &_control->device() : nullptr; }

bool InputAction::CallbackContext::ReadValueAsButton() const {
    return Magnitude(_value, _isVector) >= InputControl::kPressPoint;
}

InputAction::InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type,
                         std::string expectedControlType, bool initialStateCheck, std::string processorsText,
                         std::vector<InputProcessor> processors)
    : _map(&map), _name(std::move(name)), _id(std::move(id)), _type(type),
      _expectedControlType(std::move(expectedControlType)), _initialStateCheck(initialStateCheck),
      _processorsText(std::move(processorsText)), _processors(std::move(processors)) {}

// Only unregisters; unlike Disable, it sends no canceled event.
InputAction::~InputAction() {
    if (_enabled) InputSystem::UnregisterAction(*this);
}

// The pointers lead into the map's own list and hold only while that list is not changed. A
// composite comes before its parts.
std::vector<const InputBinding*> InputAction::bindings() const {
    std::vector<const InputBinding*> out;
    const std::vector<InputBinding>& all = _map->bindings();
    for (const Entry& e : _entries) {
        out.push_back(&all[static_cast<size_t>(e.bindingIndex)]);
        for (const auto& [part, binding] : e.parts) out.push_back(&all[static_cast<size_t>(binding.bindingIndex)]);
    }
    return out;
}

// Compares update numbers, so this turns false by itself when the next update begins.
bool InputAction::WasPerformedThisFrame() const { return _performedUpdate == InputSystem::updateCount(); }

bool InputAction::IsPressed() const { return inProgress() && _actuation >= InputControl::kPressPoint; }

// Lists controls on the devices the asset uses, leaving out masked bindings. A control reached by
// two bindings appears twice.
std::vector<InputControl*> InputAction::controls() const {
    std::vector<InputControl*> out;
    auto add = [&](const PathBinding& b) {
        if (!BindingActive(b.bindingIndex)) return;
        for (InputDevice* device : InputSystem::devices()) {
            if (!_map->asset().UsesDevice(*device)) continue;
            if (InputControl* c = b.path.Resolve(*device)) out.push_back(c);
        }
    };
    for (const Entry& e : _entries) {
        if (!BindingActive(e.bindingIndex)) continue;
        if (!e.isComposite) add(e.plain);
        for (const auto& [part, binding] : e.parts) add(binding);
    }
    return out;
}

void InputAction::Enable() {
    if (_enabled) return;
    _enabled = true;
    // A changed generation tells a Fire call still on the stack that its evaluation is out of
    // date. Disable does the same.
    ++_generation;
    ResetState();
    InputSystem::RegisterAction(*this);
}

void InputAction::Disable() {
    if (!_enabled) return;
    // What the canceled event needs is saved here, since ResetState clears it. The event goes out
    // last because its callback may enable or destroy the action.
    const bool wasInProgress = inProgress();
    InputControl* control = _activeControl;
    const bool isVector = _valueIsVector;
    _enabled = false;
    ++_generation;
    InputSystem::UnregisterAction(*this);
    ResetState();
    if (wasInProgress) Fire(canceled, InputActionPhase::Canceled, Vector2::zero(), isVector, control);
}

void InputAction::ResetState() {
    // Depends on _enabled, so callers set that flag before calling this.
    _phase = _enabled ? InputActionPhase::Waiting : InputActionPhase::Disabled;
    _value = Vector2::zero();
    _actuation = 0.0f;
    _driver = -1;
    _activeControl = nullptr;
    _initialCheckPending = _enabled && _initialStateCheck;
    for (Entry& e : _entries) {
        e.lastControl = nullptr;
        e.lastValue = Vector2::zero();
    }
}

bool InputAction::BindingActive(int bindingIndex) const {
    return _map->asset().PassesMask(_map->bindings()[static_cast<size_t>(bindingIndex)]);
}

// Resolves one path on every device in use and keeps the control with the largest magnitude.
// Processors run before the comparison, so a processor that zeroes small values also keeps such a
// control from winning. With the same stick at 0.2 on one gamepad and 0.9 on another, the second
// is reported.
void InputAction::SamplePath(const PathBinding& binding, InputControl* changed, Vector2& value, float& actuation,
                             InputControl*& control, InputControl*& related) const {
    const bool isVector = binding.path.controlType != InputControlType::Button &&
                          binding.path.controlType != InputControlType::Axis;
    for (InputDevice* device : InputSystem::devices()) {
        if (!_map->asset().UsesDevice(*device)) continue;
        InputControl* c = binding.path.Resolve(*device);
        if (!c) continue;
        const Vector2 v = InputProcessor::ProcessAll(binding.processors, c->ReadVector2());
        const float a = Magnitude(v, isVector);
        // A forced evaluation passes no changed control, so nothing counts as touched and related
        // stays null.
        const bool touched = changed && c->IsRelatedTo(*changed);
        if (touched) related = c;
        // Ties go to the control that just moved, so its device is the one reported.
        if (!control || a > actuation || (a == actuation && touched)) {
            value = v;
            actuation = a;
            control = c;
        }
    }
}

// Gives the entry's current value and strength. An entry whose binding is masked out comes back
// inactive, as does a composite with all of its parts masked out.
InputAction::Sample InputAction::SampleEntry(Entry& entry, InputControl* changed) const {
    Sample s;
    s.isVector = entry.isVector;
    if (!BindingActive(entry.bindingIndex)) return s;
    if (!entry.isComposite) {
        s.active = true;
        SamplePath(entry.plain, changed, s.value, s.actuation, s.control, s.related);
        return s;
    }
    float parts[InputComposite::kMaxParts] = {};
    InputControl* firstHeld = nullptr;
    for (const auto& [part, binding] : entry.parts) {
        if (!BindingActive(binding.bindingIndex)) continue;
        s.active = true;
        Vector2 v;
        float a = 0.0f;
        InputControl* control = nullptr;
        InputControl* related = nullptr;
        SamplePath(binding, changed, v, a, control, related);
        if (related) s.related = related;
        // Several bindings may feed the same part, and the strongest wins: 0.3 and 1.0 on one part
        // count as 1.0.
        if (a > parts[part]) parts[part] = a;
        if (a > 0.0f && !firstHeld) firstHeld = control;
    }
    if (!s.active) return s;
    float actuation = 0.0f;
    entry.composite.Evaluate(parts, s.value, actuation);
    if (!entry.processors.empty()) {
        s.value = InputProcessor::ProcessAll(entry.processors, s.value);
        // The strength is measured again on the processed value, but a composite at rest stays at
        // 0 even if a processor turns its zero value into something else.
        actuation = actuation > 0.0f ? Magnitude(s.value, entry.isVector) : 0.0f;
    }
    s.actuation = actuation;
    // A composite has no single control, so it reports the part that moved last, or the first one
    // held if none has moved since the reset.
    if (s.related) entry.lastControl = s.related;
    s.control = entry.lastControl ? entry.lastControl : firstHeld;
    return s;
}

// Prefers the control whose movement caused the cancel over the one that was active before.
InputControl* InputAction::CancelControl(const std::vector<Sample>& samples) const {
    for (const Sample& s : samples)
        if (s.related) return s.related;
    return _activeControl;
}

std::vector<InputAction::Sample>& InputAction::SampleHome() {
    static std::vector<Sample> home;
    return home;
}

// Without force, it does nothing unless the changed control belongs to an active binding. Force is
// for the initial state check and device removal, where no control changed.
void InputAction::Evaluate(InputControl* changed, bool force) {
    if (!_enabled) return;
    // Every action hears every control change: the samples reuse one buffer, lent to each
    // evaluation (a callback may evaluate another action) and not tied to this action, which
    // a callback may destroy.
    Scratch<Sample> scratch(SampleHome());
    std::vector<Sample>& samples = *scratch;
    bool touched = false;
    for (Entry& e : _entries) {
        // One sample is stored per entry, in the same order, so an index into the samples is also
        // an index into _entries and fits _driver.
        samples.push_back(SampleEntry(e, changed));
        touched = touched || (samples.back().active && samples.back().related);
    }
    if (!force && !touched) return;
    switch (_type) {
        case InputActionType::Value: EvaluateValue(samples); break;
        case InputActionType::Button: EvaluateButton(samples); break;
        case InputActionType::PassThrough: EvaluatePassThrough(samples, force); break;
    }
}

// The most strongly actuated entry drives the action. Leaving rest sends started and performed in
// one evaluation, later value changes send performed, and full release sends canceled.
void InputAction::EvaluateValue(std::vector<Sample>& samples) {
    int driver = -1;
    float best = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        // The strict comparison starts at 0, so an entry at rest can't drive, and on a tie the
        // earlier entry wins.
        if (samples[i].active && samples[i].actuation > best) {
            best = samples[i].actuation;
            driver = static_cast<int>(i);
        }
    }
    // The control already driving keeps the action on a tie.
    if (_driver >= 0 && best > 0.0f && samples[static_cast<size_t>(_driver)].active &&
        samples[static_cast<size_t>(_driver)].actuation == best)
        driver = _driver;

    if (driver < 0) {
        if (!inProgress()) return;
        InputControl* control = CancelControl(samples);
        const bool isVector = _valueIsVector;
        // All state is back at rest before the event, so a callback that evaluates this action
        // again doesn't cancel it twice.
        _phase = InputActionPhase::Waiting;
        _value = Vector2::zero();
        _actuation = 0.0f;
        _driver = -1;
        _activeControl = control;
        Fire(canceled, InputActionPhase::Canceled, Vector2::zero(), isVector, control);
        return;
    }

    const Sample& s = samples[static_cast<size_t>(driver)];
    const Vector2 value = InputProcessor::ProcessAll(_processors, s.value);
    const bool changedValue = !SameValue(value, _value) || s.isVector != _valueIsVector;
    _driver = driver;
    _actuation = best;
    if (_phase == InputActionPhase::Waiting) {
        _value = value;
        _valueIsVector = s.isVector;
        _activeControl = s.control;
        _phase = InputActionPhase::Started;
        // When this returns false the action may no longer exist, so no member may be touched
        // after it.
        if (!Fire(started, InputActionPhase::Started, value, s.isVector, s.control)) return;
        _phase = InputActionPhase::Performed;
        _performedUpdate = InputSystem::updateCount();
        Fire(performed, InputActionPhase::Performed, value, s.isVector, s.control);
    } else if (changedValue) {
        _value = value;
        _valueIsVector = s.isVector;
        _activeControl = s.control;
        _phase = InputActionPhase::Performed;
        _performedUpdate = InputSystem::updateCount();
        Fire(performed, InputActionPhase::Performed, value, s.isVector, s.control);
    }
}

// A light touch sends started and reaching the press point sends performed. In fractions of the
// press point: 0.5 starts, 1.0 performs, 0.8 changes nothing, 0.6 falls below the 0.75 release
// point and rearms without an event, 1.0 performs again, and 0 cancels.
void InputAction::EvaluateButton(std::vector<Sample>& samples) {
    int driver = -1;
    float best = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (samples[i].active && samples[i].actuation > best) {
            best = samples[i].actuation;
            driver = static_cast<int>(i);
        }
    }
    if (driver < 0) {
        if (!inProgress()) return;
        InputControl* control = CancelControl(samples);
        const bool isVector = _valueIsVector;
        _phase = InputActionPhase::Waiting;
        _value = Vector2::zero();
        _actuation = 0.0f;
        _driver = -1;
        _activeControl = control;
        Fire(canceled, InputActionPhase::Canceled, Vector2::zero(), isVector, control);
        return;
    }
    const Sample& s = samples[static_cast<size_t>(driver)];
    const Vector2 value = InputProcessor::ProcessAll(_processors, s.value);
    InputControl* control = s.control;
    const bool isVector = s.isVector;
    // Stored on every evaluation, even when no event follows, so that queries between events see
    // the current strength.
    _driver = driver;
    _actuation = best;
    _value = value;
    _valueIsVector = isVector;
    _activeControl = control;
    if (_phase == InputActionPhase::Waiting) {
        _phase = InputActionPhase::Started;
        if (!Fire(started, InputActionPhase::Started, value, isVector, control)) return;
    }
    if (_phase == InputActionPhase::Started && best >= InputControl::kPressPoint) {
        _phase = InputActionPhase::Performed;
        _performedUpdate = InputSystem::updateCount();
        Fire(performed, InputActionPhase::Performed, value, isVector, control);
    } else if (_phase == InputActionPhase::Performed && best < kReleasePoint) {
        // Let go below the release point while still touched: the next full press performs again.
        _phase = InputActionPhase::Started;
    }
}

// Entries don't compete here: each one that moved performs on its own. Letting go is reported as
// performed with the resting value, not as canceled.
void InputAction::EvaluatePassThrough(std::vector<Sample>& samples, bool force) {
    for (size_t i = 0; i < samples.size(); ++i) {
        Sample& s = samples[i];
        Entry& e = _entries[i];
        // A forced run has no moved control, so it takes entries that are actuated and skips those
        // at rest.
        if (!s.active || (!s.related && !(force && s.actuation > 0.0f))) continue;
        const Vector2 value = InputProcessor::ProcessAll(_processors, s.value);
        // Compares with this entry's own last value, since _value may come from another entry.
        if (!force && SameValue(value, e.lastValue)) continue;
        e.lastValue = value;
        InputControl* control = s.related ? s.related : s.control;
        _value = value;
        _valueIsVector = s.isVector;
        _actuation = s.actuation;
        _activeControl = control;
        _phase = InputActionPhase::Performed;
        _performedUpdate = InputSystem::updateCount();
        if (!Fire(performed, InputActionPhase::Performed, value, s.isVector, control)) return;
    }
}

// Returns false when the callback destroyed the asset or changed the enabled state, even if the
// action was disabled and enabled again. Callers must then stop at once.
bool InputAction::Fire(const CallbackEvent& event, InputActionPhase phase, Vector2 value, bool isVector,
                       InputControl* control) {
    CallbackContext ctx;
    ctx._action = this;
    ctx._phase = phase;
    ctx._control = control;
    ctx._value = value;
    ctx._isVector = isVector;
    const std::weak_ptr<char> life = _map->asset().lifeToken();
    const unsigned generation = _generation;
    event.Invoke(ctx);
    // Has to come before the generation check, which reads a member that is gone if the asset was
    // destroyed.
    if (life.expired()) return false;
    return _generation == generation;
}

void InputAction::RunInitialStateCheck() {
    if (!_enabled || !_initialCheckPending) return;
    // Cleared before evaluating, so the check runs once per enable. It lets a control already held
    // at that moment start the action without having to move.
    _initialCheckPending = false;
    Evaluate(nullptr, true);
}

// Drops the composites' remembered controls on that device, then samples again if the action was
// using it. Another device may take over; otherwise a Value or Button action is canceled. This
// relies on the device having left the system's device list already, while its controls still
// exist, since the canceled event can name one.
void InputAction::OnDeviceRemoved(const InputDevice& device) {
    if (!_enabled) return;
    bool involved = _activeControl && &_activeControl->device() == &device;
    for (Entry& e : _entries) {
        if (e.lastControl && &e.lastControl->device() == &device) {
            e.lastControl = nullptr;
            involved = true;
        }
    }
    if (involved && inProgress()) Evaluate(nullptr, true);
}

}  // namespace engine
