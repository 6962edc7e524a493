/*
 * Holds the graph that Animator plays and checks it. The graph comes from a file through Fields
 * and OnLoaded, or from code through the Add methods, and refers to states and parameters by name.
 * Resolve turns the names into indexes and drops transitions it cannot use. The Add methods raise
 * the version, which makes resolved() rebuild on its next call and tells bound animators to bind
 * again.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"

namespace engine {

ENGINE_REGISTER(AnimatorController);

void AnimatorController::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("parameters", parameters)("layers", layers)("states", _states)("transitions", _transitions);
    v("defaultState", _defaultState);
}

void AnimatorController::OnLoaded() {
    // States and transitions written at the top level belong to layer 0. The lists are emptied
    // after the move, so a second call does not add them twice.
    if (!_states.empty() || !_transitions.empty()) {
        AnimatorLayerData& base = LayerAt(0);
        base.states.insert(base.states.end(), _states.begin(), _states.end());
        base.transitions.insert(base.transitions.end(), _transitions.begin(), _transitions.end());
        if (base.defaultState.empty()) base.defaultState = _defaultState;
        _states.clear();
        _transitions.clear();
    }
    ++_version;
    Resolve();  // reports problems once, at load
}

AnimatorController* AnimatorController::Create(std::string name) {
    auto* c = new AnimatorController();
    c->SetName(std::move(name));
    Resources::Adopt(c);
    return c;
}

// Creates the missing layers up to the index: asking for 2 on an empty controller adds three, the
// later two named "Layer 1" and "Layer 2". Growth can move the vector, which ends the validity of
// references returned earlier. The version is left to the callers.
AnimatorLayerData& AnimatorController::LayerAt(int index) {
    if (index < 0) index = 0;
    while (static_cast<int>(layers.size()) <= index) {
        layers.emplace_back();
        if (layers.size() > 1) layers.back().name = "Layer " + std::to_string(layers.size() - 1);
    }
    return layers[static_cast<size_t>(index)];
}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type, float value) {
    parameters.push_back({std::move(name), type, value});
    ++_version;
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, float length, bool loop, int layer) {
    AnimatorStateData s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    LayerAt(layer).states.push_back(std::move(s));
    ++_version;
    return *this;
}

// The state must have been added before; with an unknown name nothing is attached and nothing is
// reported.
AnimatorController& AnimatorController::AddEvent(std::string_view state, AnimationEventData event, int layer) {
    for (AnimatorStateData& s : LayerAt(layer).states)
        if (s.name == state) s.events.push_back(std::move(event));
    ++_version;
    return *this;
}

// Names are not looked up until Resolve, so a transition may be added before its states and
// parameters.
AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition, int layer) {
    LayerAt(layer).transitions.push_back(std::move(transition));
    ++_version;
    return *this;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::vector<AnimatorController::Layer>& AnimatorController::resolved() const {
    if (_resolvedVersion != _version) Resolve();
    return _resolved;
}

void AnimatorController::Resolve() const {
    _resolvedVersion = _version;
    _resolved.clear();
    auto problem = [this](const std::string& what) { Debug::LogError("AnimatorController '" + name() + "': " + what); };
    for (size_t li = 0; li < layers.size(); ++li) {
        const AnimatorLayerData& data = layers[li];
        Layer layer;
        int layerIndex = static_cast<int>(li);
        if (!data.defaultState.empty()) {
            layer.defaultState = FindState(layerIndex, data.defaultState);
            if (layer.defaultState < 0) {
                problem("default state '" + data.defaultState + "' does not exist");
                layer.defaultState = 0;
            }
        }
        for (const AnimatorStateData& s : data.states)
            for (const AnimationEventData& e : s.events)
                if (e.function.empty() || (e.time < 0.0f && e.normalizedTime < 0.0f))
                    problem("an event of state '" + s.name + "' needs a function and a time");
        std::vector<Transition> any, fromState;
        for (const AnimatorTransition& t : data.transitions) {
            Transition r;
            // -1 stands for any state, but FindState also returns -1 for an unknown name, which is
            // why the check below looks at the text again. A state that is itself called "Any"
            // cannot be given as a source.
            r.from = t.from.empty() || t.from == "Any" ? -1 : FindState(layerIndex, t.from);
            r.to = FindState(layerIndex, t.to);
            if ((r.from < 0 && !(t.from.empty() || t.from == "Any")) || r.to < 0) {
                problem("transition from '" + t.from + "' to '" + t.to + "' names a state that does not exist");
                continue;
            }
            bool ok = true;
            for (const AnimatorCondition& c : t.conditions) {
                int p = FindParameter(c.parameter);
                if (p < 0) {
                    problem("transition to '" + t.to + "' tests an unknown parameter '" + c.parameter + "'");
                    // One unknown parameter discards the whole transition; with the remaining
                    // conditions alone it would pass too easily.
                    ok = false;
                    break;
                }
                r.conditions.push_back({p, c.mode, c.threshold});
            }
            if (!ok) continue;
            // Passes would accept such a transition on every step, so its source state would be
            // left at once.
            if (r.conditions.empty() && !t.hasExitTime) {
                problem("transition from '" + t.from + "' to '" + t.to + "' has neither conditions nor an exit time");
                continue;
            }
            r.hasExitTime = t.hasExitTime;
            r.exitTime = t.exitTime;
            r.offset = t.offset;
            r.canTransitionToSelf = t.canTransitionToSelf;
            (r.from < 0 ? any : fromState).push_back(std::move(r));
        }
        // Transitions from any state are looked at first.
        layer.transitions = std::move(any);
        // Order within each group is kept. A to B, Any to C, A to D becomes Any to C, A to B, A to
        // D, and Animator::Advance takes the first that passes.
        layer.transitions.insert(layer.transitions.end(), fromState.begin(), fromState.end());
        // Added even for a layer with problems or without states, so that an index here matches
        // the one in layers, as Bind and Advance expect.
        _resolved.push_back(std::move(layer));
    }
}

}  // namespace engine
