/*
 * Holds the value and press state of device controls and keeps a 2D control in step with its
 * parts. QueueValue only queues an event; the value changes when Apply handles it. A part of a 2D
 * control does not store its own event: Apply turns it into a new parent value, and the parent's
 * SetState then writes the parts back. Press and release are remembered as update numbers and
 * compared with InputSystem's present count, so the per-frame flags lapse without being cleared.
 */
#include "platform/input/InputControl.h"

#include <algorithm>
#include <cctype>

#include "platform/input/InputDevice.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"

namespace engine {

namespace {
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

// The parent must already be built, since its path is the prefix: "leftStick" and "up" give
// "leftStick/up". The parent keeps a plain pointer to this control and does not own it.
InputControl::InputControl(InputDevice& device, std::string name, InputControlType type, InputControl* parent)
    : _device(&device), _parent(parent), _name(std::move(name)), _type(type) {
    _localPath = parent ? parent->_localPath + "/" + _name : _name;
    if (parent) parent->_children.push_back(this);
}

std::string InputControl::bindingPath() const { return "<" + _device->layout() + ">/" + _localPath; }

bool InputControl::wasPressedThisFrame() const { return _pressedUpdate == InputSystem::updateCount(); }

bool InputControl::wasReleasedThisFrame() const { return _releasedUpdate == InputSystem::updateCount(); }

InputControl* InputControl::FindChild(std::string_view name) const {
    for (InputControl* child : _children)
        if (EqualsNoCase(child->_name, name)) return child;
    return nullptr;
}

// Walks up the parents from both sides, so a stick is related to its "up" part and the reverse,
// but "up" and "left" of one stick are not related to each other.
bool InputControl::IsRelatedTo(const InputControl& other) const {
    for (const InputControl* c = this; c; c = c->_parent)
        if (c == &other) return true;
    for (const InputControl* c = &other; c; c = c->_parent)
        if (c == this) return true;
    return false;
}

void InputControl::QueueValue(float value) { QueueValue(engine::Vector2(value, 0.0f)); }

void InputControl::QueueValue(engine::Vector2 value) {
    InputEvent e;
    e.type = InputEventType::Value;
    e.device = _device;
    e.control = this;
    // A float control carries its value in x; y is zeroed so that a stray second component never
    // enters the queue.
    e.value = isVector() ? value : engine::Vector2(value.x, 0.0f);
    InputSystem::QueueEvent(e);
}

// The 2D value of the parent once this part took `v` (held in x).
engine::Vector2 InputControl::PartValueFor(const InputControl& parent) const {
    // The direction parts share an axis, so letting go of "up" clears y only if it is positive; a
    // y of -1 set by "down" stays. "x" and "y" overwrite their component outright.
    const float v = _value.x;
    engine::Vector2 p = parent._value;
    if (_name == "x") p.x = v;
    else if (_name == "y") p.y = v;
    else if (_name == "up") p.y = v > 0 ? v : (p.y > 0 ? 0.0f : p.y);
    else if (_name == "down") p.y = v > 0 ? -v : (p.y < 0 ? 0.0f : p.y);
    else if (_name == "right") p.x = v > 0 ? v : (p.x > 0 ? 0.0f : p.x);
    else if (_name == "left") p.x = v > 0 ? -v : (p.x < 0 ? 0.0f : p.x);
    return p;
}

// Returns the control whose value changed, which is the parent when a part was driven, or null if
// the value stayed the same.
InputControl* InputControl::Apply(engine::Vector2 value) {
    if (_parent && _parent->isVector() && !isVector()) {
        InputControl& parent = *_parent;
        if (parent._type == InputControlType::Delta) {
            // A part of a delta adds along its direction.
            engine::Vector2 step;
            if (_name == "x" || _name == "right") step = {value.x, 0.0f};
            else if (_name == "left") step = {-value.x, 0.0f};
            else if (_name == "y" || _name == "up") step = {0.0f, value.x};
            else if (_name == "down") step = {0.0f, -value.x};
            return parent.Apply(step);
        }
        const engine::Vector2 saved = _value;
        // PartValueFor reads this part's _value, so the new value is lent to it and then taken
        // back; the lasting write comes from the parent's SetState.
        _value = value;
        engine::Vector2 next = PartValueFor(parent);
        _value = saved;
        return parent.SetState(next) ? &parent : nullptr;
    }
    if (_type == InputControlType::Delta) {
        // Movement adds up within a frame: events of (3, 0) and (2, 1) leave (5, 1). A pending
        // reset makes the first one start from zero and is then used up, so later ones add on.
        const engine::Vector2 base = _resetPending ? engine::Vector2::zero() : _value;
        _resetPending = false;
        return SetState(base + value) ? this : nullptr;
    }
    return SetState(value) ? this : nullptr;
}

bool InputControl::SetState(engine::Vector2 value) {
    if (!isVector()) value.y = 0.0f;
    // Compared before _value is overwritten; the press flags and parts are refreshed even when
    // nothing changed.
    const bool changed = value.x != _value.x || value.y != _value.y;
    _value = value;
    UpdatePressed();
    if (isVector()) {
        const bool unbounded = _type == InputControlType::Delta || _type == InputControlType::Vector2;
        // A stick at (0.6, -0.8) gives right 0.6, down 0.8, and left and up 0. Parts are written
        // directly rather than through Apply, which would lead back to this parent.
        for (InputControl* child : _children) {
            float v = 0.0f;
            if (child->_name == "x") v = value.x;
            else if (child->_name == "y") v = value.y;
            else if (child->_name == "up") v = std::max(value.y, 0.0f);
            else if (child->_name == "down") v = std::max(-value.y, 0.0f);
            else if (child->_name == "right") v = std::max(value.x, 0.0f);
            else if (child->_name == "left") v = std::max(-value.x, 0.0f);
            // Direction parts of sticks and dpads are capped at 1, while "x" and "y" keep the raw
            // component; deltas and positions have no such limit.
            if (!unbounded && child->_name != "x" && child->_name != "y") v = std::min(v, 1.0f);
            child->_value = {v, 0.0f};
            child->UpdatePressed();
        }
    }
    return changed;
}

// Only a crossing of the press point records an update number, so holding a control does not count
// as a new press. A control that goes down and up within one update reports both.
void InputControl::UpdatePressed() {
    const bool pressed = magnitude() >= kPressPoint;
    if (pressed && !_pressed) _pressedUpdate = InputSystem::updateCount();
    if (!pressed && _pressed) _releasedUpdate = InputSystem::updateCount();
    _pressed = pressed;
}

}  // namespace engine
