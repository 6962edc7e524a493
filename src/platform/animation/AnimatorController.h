#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Enum.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_ENUM(AnimatorControllerParameterType, int, Float = 1, Int = 3, Bool = 4, Trigger = 9)
ENGINE_ENUM(AnimatorConditionMode, int, If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7)

// A parameter the game sets on an animator.
struct AnimatorParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultValue = 0.0f;   // bools and ints as numbers ("default" in files)
    void Fields(FieldVisitor& v) { v("name", name)("type", type)("default", defaultValue); }
};

// A call to a behaviour on the animator's object at a moment of a state: at `time` seconds,
// or at `normalizedTime` (0..1 of the state's length).
struct AnimationEventData {
    float time = -1.0f;
    float normalizedTime = -1.0f;
    std::string function;      // a registered method name
    CallArg argument;          // none, bool, int, float or string
    void Fields(FieldVisitor& v) {
        v("time", time)("normalizedTime", normalizedTime)("function", function)("argument", argument);
    }
    // Seconds into a state of this length.
    float At(float length) const { return time >= 0.0f ? time : normalizedTime * length; }
};

// A state: a clip of a length, looping or not, with its events.
struct AnimatorStateData {
    std::string name;
    float length = 1.0f;       // seconds
    bool loop = false;
    float speed = 1.0f;
    std::string tag;
    std::vector<AnimationEventData> events;
    void Fields(FieldVisitor& v) {
        v("name", name)("length", length)("loop", loop)("speed", speed)("tag", tag)("events", events);
    }
};

// One test of a transition: a trigger or bool set (If), a bool clear (IfNot), a number above
// (Greater), below (Less), equal or not to the threshold.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    void Fields(FieldVisitor& v) { v("parameter", parameter)("mode", mode)("threshold", threshold); }
};

// A way from one state ("Any": from every state) to another. Transitions are instant; with an
// exit time the state must first have played that far (normalised).
struct AnimatorTransition {
    std::string from = "Any";
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;             // normalised time of the source state
    float offset = 0.0f;               // normalised time the destination starts at
    bool canTransitionToSelf = false;  // for "Any": may restart the state it is in
    void Fields(FieldVisitor& v) {
        v("from", from)("to", to)("conditions", conditions)("hasExitTime", hasExitTime)("exitTime", exitTime);
        v("offset", offset)("canTransitionToSelf", canTransitionToSelf);
    }
};

struct AnimatorLayerData {
    std::string name = "Base Layer";
    std::string defaultState;          // empty: the first state
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransition> transitions;
    void Fields(FieldVisitor& v) {
        v("name", name)("defaultState", defaultState)("states", states)("transitions", transitions);
    }
};

// The state graph of animators, from a data file:
// {"type": "AnimatorController", "parameters": [{"name": "Jump", "type": "Trigger"}],
//  "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Jump", "length": 0.5,
//             "events": [{"normalizedTime": 0.5, "function": "Land"}]}],
//  "transitions": [{"from": "Any", "to": "Jump", "conditions": [{"parameter": "Jump"}]},
//                  {"from": "Jump", "to": "Idle", "hasExitTime": true}]}
// Several layers go in "layers": [{"name": ..., "states": ..., "transitions": ...}].
class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayerData> layers;

    void Fields(FieldVisitor& v) override;
    void OnLoaded() override;

    // A new empty controller freed with the engine.
    static AnimatorController* Create(std::string name = "");
    // Building in code; each returns this controller.
    AnimatorController& AddParameter(std::string name, AnimatorControllerParameterType type, float defaultValue = 0.0f);
    AnimatorController& AddState(std::string name, float length, bool loop = false, int layer = 0);
    AnimatorController& AddEvent(std::string_view state, AnimationEventData event, int layer = 0);
    AnimatorController& AddTransition(AnimatorTransition transition, int layer = 0);

    // ---- resolved form used by animators ----
    struct Condition {
        int parameter = -1;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float offset = 0.0f;
        bool canTransitionToSelf = false;
    };
    struct Layer {
        int defaultState = 0;
        std::vector<Transition> transitions;  // any-state ones first
    };
    // Names resolved to indices; bad entries are reported and left out.
    const std::vector<Layer>& resolved() const;
    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;
    // Bumped whenever the graph changes.
    uint32_t version() const { return _version; }

private:
    void Resolve() const;
    AnimatorLayerData& LayerAt(int index);

    // A file may describe one layer at the top level.
    std::vector<AnimatorStateData> _states;
    std::vector<AnimatorTransition> _transitions;
    std::string _defaultState;
    uint32_t _version = 1;
    mutable uint32_t _resolvedVersion = 0;
    mutable std::vector<Layer> _resolved;
};

}  // namespace engine
