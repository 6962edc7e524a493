#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Event.h"
#include "platform/input/InputBinding.h"
#include "platform/input/InputComposite.h"
#include "platform/input/InputControlPath.h"
#include "platform/input/InputProcessor.h"
#include "platform/math/Vector2.h"

namespace engine {

class InputActionMap;
class InputActionAsset;
class InputControl;
class InputDevice;

// How an action turns control changes into events.
enum class InputActionType {
    Value = 0,        // follows the most actuated control: started + performed, performed on every change, canceled at rest
    Button = 1,       // started when touched, performed at the press point, canceled when released
    PassThrough = 2,  // performed on every change of any bound control, no conflict resolution
};

enum class InputActionPhase {
    Disabled = 0,
    Waiting = 1,    // enabled, nothing actuated
    Started = 2,
    Performed = 3,
    Canceled = 4,   // only seen inside a canceled callback
};

// One action of a map: its bindings, its phase and its three events.
class InputAction {
public:
    // What a started, performed or canceled callback gets.
    class CallbackContext {
    public:
        InputAction& action() const { return *_action; }
        InputActionPhase phase() const { return _phase; }
        bool started() const { return _phase == InputActionPhase::Started; }
        bool performed() const { return _phase == InputActionPhase::Performed; }
        bool canceled() const { return _phase == InputActionPhase::Canceled; }
        // The control that caused the event (null only when an action is disabled before any input).
        InputControl* control() const { return _control; }
        // The device of that control, or null.
        InputDevice* device() const;
        // The event's value: float, Vector2 or bool (pressed). A release reads zero. A 2D value read
        // as float gives its length; a float read as Vector2 gives (value, 0).
        template <class T>
        T ReadValue() const {
            if constexpr (std::is_same_v<T, Vector2>) return _isVector ? _value : Vector2(_value.x, 0.0f);
            else if constexpr (std::is_same_v<T, bool>) return ReadValueAsButton();
            else {
                static_assert(std::is_same_v<T, float>, "action values read as float, Vector2 or bool");
                return _isVector ? _value.magnitude() : _value.x;
            }
        }
        // True when the value is at or past the press point.
        bool ReadValueAsButton() const;

    private:
        friend class InputAction;
        InputAction* _action = nullptr;
        InputActionPhase _phase = InputActionPhase::Waiting;
        InputControl* _control = nullptr;
        Vector2 _value;
        bool _isVector = false;
    };
    using CallbackEvent = Event<const CallbackContext&>;

    CallbackEvent started;    // a control began to move the action
    CallbackEvent performed;  // the action happened, or its value changed
    CallbackEvent canceled;   // the action ended; its value reads zero

    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;
    ~InputAction();

    const std::string& name() const { return _name; }
    const std::string& id() const { return _id; }
    InputActionType type() const { return _type; }
    // "Vector2", "Axis", "Button", or empty for any control.
    const std::string& expectedControlType() const { return _expectedControlType; }
    // Whether a control already held when the action is enabled counts at the next update.
    bool initialStateCheck() const { return _initialStateCheck; }
    const std::string& processors() const { return _processorsText; }
    InputActionMap& actionMap() const { return *_map; }
    // The map's bindings that drive this action, in asset order (composites with their parts).
    std::vector<const InputBinding*> bindings() const;

    bool enabled() const { return _enabled; }
    InputActionPhase phase() const { return _phase; }
    // The control that drives the action now, or null.
    InputControl* activeControl() const { return _activeControl; }
    // True while started or performed.
    bool inProgress() const { return _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed; }
    // True when performed during this frame's update.
    bool WasPerformedThisFrame() const;
    // True while actuated at or past the press point.
    bool IsPressed() const;
    // The present value (zero while not in progress), as float or Vector2.
    template <class T>
    T ReadValue() const {
        if constexpr (std::is_same_v<T, Vector2>) return _valueIsVector ? _value : Vector2(_value.x, 0.0f);
        else {
            static_assert(std::is_same_v<T, float>, "action values read as float or Vector2");
            return _valueIsVector ? _value.magnitude() : _value.x;
        }
    }
    // Controls of connected devices that its active bindings reach.
    std::vector<InputControl*> controls() const;

    // Starts listening; a held control counts at the next update when initialStateCheck is set.
    void Enable();
    // Stops listening; an action in progress is canceled first.
    void Disable();

private:
    friend class InputActionAsset;
    friend class InputActionMap;
    friend class InputActionParser;
    friend class InputSystem;

    // A path binding, alone or as a part of a composite.
    struct PathBinding {
        int bindingIndex = -1;
        InputControlPath path;
        std::vector<InputProcessor> processors;
    };
    struct Entry {
        int bindingIndex = -1;  // the plain binding or the composite's head
        bool isComposite = false;
        bool isVector = false;
        PathBinding plain;
        InputComposite composite;
        std::vector<InputProcessor> processors;            // the composite's own
        std::vector<std::pair<int, PathBinding>> parts;    // part index, binding
        InputControl* lastControl = nullptr;               // composites: the part that moved last
        Vector2 lastValue;                                 // pass-through: value last reported
    };
    struct Sample {
        Vector2 value;
        float actuation = 0.0f;
        InputControl* control = nullptr;  // the most actuated control
        InputControl* related = nullptr;  // the binding's control touched by the change, if any
        bool active = false;
        bool isVector = false;
    };

    InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type,
                std::string expectedControlType, bool initialStateCheck, std::string processorsText,
                std::vector<InputProcessor> processors);

    // The buffer evaluations borrow their samples from.
    static std::vector<Sample>& SampleHome();
    // Re-reads the bindings after `changed` moved (null: after enabling, a mask or device change).
    void Evaluate(InputControl* changed, bool force);
    void EvaluateValue(std::vector<Sample>& samples);
    void EvaluateButton(std::vector<Sample>& samples);
    void EvaluatePassThrough(std::vector<Sample>& samples, bool force);
    Sample SampleEntry(Entry& entry, InputControl* changed) const;
    void SamplePath(const PathBinding& binding, InputControl* changed, Vector2& value, float& actuation,
                    InputControl*& control, InputControl*& related) const;
    bool BindingActive(int bindingIndex) const;
    InputControl* CancelControl(const std::vector<Sample>& samples) const;
    // Raises one event; false when the action was destroyed, disabled or re-enabled meanwhile.
    bool Fire(const CallbackEvent& event, InputActionPhase phase, Vector2 value, bool isVector, InputControl* control);
    void RunInitialStateCheck();
    void OnDeviceRemoved(const InputDevice& device);
    void ResetState();

    InputActionMap* _map;
    std::string _name;
    std::string _id;
    InputActionType _type;
    std::string _expectedControlType;
    bool _initialStateCheck;
    std::string _processorsText;
    std::vector<InputProcessor> _processors;
    std::vector<Entry> _entries;

    bool _enabled = false;
    InputActionPhase _phase = InputActionPhase::Disabled;
    Vector2 _value;
    bool _valueIsVector = false;
    float _actuation = 0.0f;
    int _driver = -1;
    InputControl* _activeControl = nullptr;
    bool _initialCheckPending = false;
    int _performedUpdate = -1;
    unsigned _generation = 0;  // bumped on enable and disable, so callbacks can tell
};

}  // namespace engine
