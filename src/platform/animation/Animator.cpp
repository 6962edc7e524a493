/*
 * Steps a state graph through time, with one current state per layer. Bind copies the controller's
 * parameters into arrays of name hashes and values and puts the layers in their default states;
 * the setters, getters, Play and Advance go through EnsureBound first, so a swapped or edited
 * controller is picked up on the next call. In Advance a layer adds time, calls the events it
 * passed, then takes at most one transition whose exit time and conditions hold. Setters only
 * write values, which transitions read at the next Advance.
 */
#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"

namespace engine {

ENGINE_REGISTER(Animator);

namespace {
// Frame times are floats; a moment due within this has come.
constexpr double kTimeSlack = 1e-5;
}  // namespace

// ---- state info ----

bool AnimatorStateInfo::IsName(std::string_view name) const {
    int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return Animator::StringToHash(tag) == tagHash; }

// ---- Animator ----

namespace {

// FNV-1a: the same number for the same name in every run; it streams, so a name in parts
// hashes as the whole name would.
constexpr uint32_t kHashStart = 2166136261u;

// The cast matters where char is signed: without it byte 0xE9 would widen to 0xFFFFFFE9 and the
// xor would flip the upper bits too, giving another hash than on platforms with unsigned char.
uint32_t HashOn(uint32_t h, std::string_view part) {
    for (char c : part) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

}  // namespace

// The unsigned hash is converted to int, so a valid id can be negative: "a" hashes to 0xE40C292C,
// which is below zero. A negative id therefore cannot serve as "not found".
int Animator::StringToHash(std::string_view name) { return static_cast<int>(HashOn(kHashStart, name)); }

void Animator::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("controller", controller)("speed", speed)("updateMode", updateMode)("applyRootMotion", applyRootMotion);
    v("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
}

void Animator::OnEnable() {
    // OnDisable itself resets nothing; the reset happens here, on the next enabling. With
    // keepAnimatorStateOnDisable set, binding is still needed while no controller is bound.
    if (!keepAnimatorStateOnDisable || !_bound) Bind();
    if (AnimationSystem* s = AnimationSystem::current()) s->Register(this);
}

void Animator::OnDisable() {
    if (AnimationSystem* s = AnimationSystem::current()) s->Unregister(this);
}

// _hashes and _values follow the order of the controller's parameters, so one index serves all
// three. Without a controller the arrays stay empty and layerCount() is 0. A new LayerState has
// entered set, so events at time 0 are due on the first Advance.
void Animator::Bind() {
    _bound = controller;
    _hashes.clear();
    _values.clear();
    _layers.clear();
    AnimatorController* c = controller.get();
    if (!c) return;
    _boundVersion = c->version();
    for (const AnimatorParameter& p : c->parameters) {
        _hashes.push_back(StringToHash(p.name));
        // A trigger starts unset, whatever default value the controller gives it.
        _values.push_back(p.type == AnimatorControllerParameterType::Trigger ? 0.0f : p.defaultValue);
    }
    const auto& resolved = c->resolved();
    for (size_t i = 0; i < c->layers.size(); ++i) {
        LayerState l;
        l.state = i < resolved.size() ? resolved[i].defaultState : 0;
        _layers.push_back(l);
    }
}

bool Animator::EnsureBound() {
    AnimatorController* c = controller.get();
    if (_bound.get() != c) Bind();
    else if (c && c->version() != _boundVersion) {
        // The graph changed in code: keep the parameters, restart the states.
        std::vector<int> hashes = _hashes;
        // Values are matched by name hash and not by index, since the edit may have shifted the
        // parameters. A trigger that was set stays set.
        std::vector<float> values = _values;
        Bind();
        for (size_t i = 0; i < hashes.size(); ++i)
            for (size_t k = 0; k < _hashes.size(); ++k)
                if (_hashes[k] == hashes[i]) _values[k] = values[i];
    }
    return c != nullptr;
}

void Animator::Rebind() { Bind(); }

// Returns the index shared by _hashes, _values and the controller's parameters, or -1. A name
// found with another type counts as missing, so SetBool on a float parameter changes nothing. The
// const_cast lets getters bind on demand, which means that even a const query can restart the
// states after the graph was edited.
int Animator::ParameterIndex(int id, AnimatorControllerParameterType wanted, const char* what) const {
    const_cast<Animator*>(this)->EnsureBound();
    for (size_t i = 0; i < _hashes.size(); ++i) {
        if (_hashes[i] != id) continue;
        if (_bound->parameters[i].type == wanted) return static_cast<int>(i);
        break;
    }
    // Reported once per animator and name, so a per-frame call does not flood the log.
    if (_warned.insert(id).second && _bound)
        Debug::LogWarning(std::string("Animator '") + gameObject()->name() + "': no " + what +
                          " parameter with this name in '" + _bound->name() + "'");
    return -1;
}

void Animator::SetTrigger(int id) {
    int i = ParameterIndex(id, AnimatorControllerParameterType::Trigger, "trigger");
    if (i >= 0) _values[static_cast<size_t>(i)] = 1.0f;
}

void Animator::ResetTrigger(int id) {
    int i = ParameterIndex(id, AnimatorControllerParameterType::Trigger, "trigger");
    if (i >= 0) _values[static_cast<size_t>(i)] = 0.0f;
}

void Animator::SetBool(int id, bool value) {
    int i = ParameterIndex(id, AnimatorControllerParameterType::Bool, "bool");
    if (i >= 0) _values[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(int id) const {
    int i = ParameterIndex(id, AnimatorControllerParameterType::Bool, "bool");
    return i >= 0 && _values[static_cast<size_t>(i)] != 0.0f;
}

void Animator::SetFloat(int id, float value) {
    int i = ParameterIndex(id, AnimatorControllerParameterType::Float, "float");
    if (i >= 0) _values[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(int id) const {
    int i = ParameterIndex(id, AnimatorControllerParameterType::Float, "float");
    return i >= 0 ? _values[static_cast<size_t>(i)] : 0.0f;
}

void Animator::SetInteger(int id, int value) {
    int i = ParameterIndex(id, AnimatorControllerParameterType::Int, "int");
    if (i >= 0) _values[static_cast<size_t>(i)] = static_cast<float>(value);
}

int Animator::GetInteger(int id) const {
    int i = ParameterIndex(id, AnimatorControllerParameterType::Int, "int");
    return i >= 0 ? static_cast<int>(std::lround(_values[static_cast<size_t>(i)])) : 0;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) { Play(StringToHash(state), layer, normalizedTime); }

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!EnsureBound()) return;
    // Layers are tried in order and the first match wins. The hash may be that of "Run" or of
    // "Base.Run"; the longer form picks the layer when several have a Run state.
    for (int li = 0; li < layerCount(); ++li) {
        if (layer >= 0 && li != layer) continue;
        const auto& states = _bound->layers[static_cast<size_t>(li)].states;
        const std::string& layerName = _bound->layers[static_cast<size_t>(li)].name;
        for (size_t si = 0; si < states.size(); ++si) {
            if (StringToHash(states[si].name) == stateHash || StringToHash(layerName + "." + states[si].name) == stateHash) {
                Enter(li, static_cast<int>(si), normalizedTime);
                return;
            }
        }
    }
    Debug::LogWarning("Animator '" + gameObject()->name() + "': the state to play does not exist");
}

void Animator::CrossFade(std::string_view state, float duration, int layer, float normalizedTime) {
    (void)duration;
    Play(state, layer, normalizedTime);
}

void Animator::Enter(int layer, int state, float normalizedTime) {
    LayerState& l = _layers[static_cast<size_t>(layer)];
    const AnimatorStateData& s = _bound->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    l.state = state;
    // Normalised time becomes seconds: 0.5 in a 2 s state gives 1.0, and a negative value starts
    // at 0.
    l.time = std::max(0.0f, normalizedTime) * s.length;
    // Makes the next Advance include events that lie exactly on the start time.
    l.entered = true;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    const_cast<Animator*>(this)->EnsureBound();
    if (!_bound || layer < 0 || layer >= layerCount()) return info;
    const LayerState& l = _layers[static_cast<size_t>(layer)];
    const AnimatorLayerData& data = _bound->layers[static_cast<size_t>(layer)];
    if (data.states.empty()) return info;
    const AnimatorStateData& s = data.states[static_cast<size_t>(l.state)];
    info.shortNameHash = StringToHash(s.name);
    // "<layer>.<state>" hashed in parts: no string is built every frame.
    info.fullPathHash = static_cast<int>(HashOn(HashOn(HashOn(kHashStart, data.name), "."), s.name));
    info.tagHash = StringToHash(s.tag);
    info.length = s.length;
    // The time is not wrapped: a looping 2 s state at 4.5 s reports 2.25, two full passes and a
    // quarter. A state without length counts as finished.
    info.normalizedTime = s.length > 0.0f ? static_cast<float>(l.time / s.length) : 1.0f;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

bool Animator::HasState(int layer, int stateHash) const {
    const_cast<Animator*>(this)->EnsureBound();
    if (!_bound || layer < 0 || layer >= layerCount()) return false;
    const AnimatorLayerData& data = _bound->layers[static_cast<size_t>(layer)];
    for (const AnimatorStateData& s : data.states)
        if (StringToHash(s.name) == stateHash || StringToHash(data.name + "." + s.name) == stateHash) return true;
    return false;
}

std::string Animator::GetLayerName(int layer) const {
    const_cast<Animator*>(this)->EnsureBound();
    if (!_bound || layer < 0 || layer >= layerCount()) return "";
    return _bound->layers[static_cast<size_t>(layer)].name;
}

bool Animator::Passes(const AnimatorController::Transition& t, const AnimatorStateData& state, double before,
                      double after) const {
    if (t.hasExitTime) {
        double exit = static_cast<double>(t.exitTime) * state.length;
        bool reached = false;
        if (state.loop && t.exitTime < 1.0f && state.length > 0.0f) {
            // Each loop passes the exit time again.
            double k = std::floor((after - exit + kTimeSlack) / state.length);
            // k is the last loop whose exit moment the step's end has reached; below 0 there was
            // none yet. With length 2 and exitTime 0.75, exit is 1.5: a step from 3.4 to 3.6 gives
            // k = 1 and the moment 3.5, which lies inside the step.
            reached = k >= 0.0 && exit + k * state.length > before - kTimeSlack;
        } else if (state.loop) {
            // An exit time of 1 or more counts passes from the state's start: 2.5 with length 2
            // means 5 s. It is met only around the step that crosses that moment, so conditions
            // that fail then get no second chance in later loops.
            reached = after + kTimeSlack >= exit && before < exit + kTimeSlack;
        } else {
            // A state that does not loop waits at its end until the conditions hold.
            reached = after + kTimeSlack >= exit;
        }
        if (!reached) return false;
    }
    for (const AnimatorController::Condition& c : t.conditions) {
        float v = _values[static_cast<size_t>(c.parameter)];
        bool ok = true;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v != 0.0f; break;
            case AnimatorConditionMode::IfNot: ok = v == 0.0f; break;
            case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
            case AnimatorConditionMode::Less: ok = v < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Advance(float deltaTime) {
    if (!EnsureBound()) return;
    const auto& resolved = _bound->resolved();
    for (int li = 0; li < layerCount() && li < static_cast<int>(resolved.size()); ++li) {
        const AnimatorLayerData& data = _bound->layers[static_cast<size_t>(li)];
        if (data.states.empty()) continue;
        LayerState& l = _layers[static_cast<size_t>(li)];
        const AnimatorStateData& state = data.states[static_cast<size_t>(l.state)];
        double before = l.time;
        // The flag is read and cleared before the events run, so a Play called by one of them can
        // set it again for the next step.
        bool inclusive = l.entered;
        l.entered = false;
        l.time += static_cast<double>(deltaTime) * speed * state.speed;
        FireEvents(li, before, l.time, inclusive);
        if (!_bound) return;  // an event may have removed the controller

        // The first transition that passes wins, so the resolved order is the priority. Values are
        // shared by the layers: a trigger spent in one layer is already 0 when later layers are
        // tested in the same Advance.
        for (const AnimatorController::Transition& t : resolved[static_cast<size_t>(li)].transitions) {
            if (t.from >= 0 && t.from != l.state) continue;
            // Without this test a transition from any state whose condition stays true would
            // restart its own target on every step.
            if (t.from < 0 && t.to == l.state && !t.canTransitionToSelf) continue;
            if (!Passes(t, state, before, l.time)) continue;
            // The triggers it used are spent.
            for (const AnimatorController::Condition& c : t.conditions)
                if (_bound->parameters[static_cast<size_t>(c.parameter)].type == AnimatorControllerParameterType::Trigger)
                    _values[static_cast<size_t>(c.parameter)] = 0.0f;
            Enter(li, t.to, t.offset);
            LayerState& entered = _layers[static_cast<size_t>(li)];
            // Events on the entry moment are called right below, so the flag must be cleared or
            // the next Advance would call them again. Time by which the old state overran is
            // dropped; the new one starts at its offset.
            entered.entered = false;
            FireEvents(li, entered.time, entered.time, true);
            break;
        }
    }
}

// Calls the events whose moments lie between `from` and `to`. The start is left out unless
// inclusive, so an event at 0.5 is called in the step from 0.4 to 0.5 and not again from 0.5 to
// 0.6. Calls follow the order of the list, not of the moments.
void Animator::FireEvents(int layer, double from, double to, bool inclusive) {
    const AnimatorStateData& state = _bound->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(_layers[static_cast<size_t>(layer)].state)];
    if (state.events.empty()) return;
    // Copies: an event may change the animator.
    const std::string stateName = state.name;
    const std::vector<AnimationEventData> events = state.events;
    const double length = state.length;
    const bool loop = state.loop;
    Ref<Animator> alive(this);
    for (const AnimationEventData& e : events) {
        if (e.function.empty()) continue;
        double at = e.At(state.length);
        if (at < 0.0) continue;
        int times = 0;
        if (loop && length > 0.0) {
            // Every pass of the loop over the event's moment, after `from` (or at it, when inclusive).
            double lowest = inclusive ? from - kTimeSlack : from + kTimeSlack;
            // With length 1, an event at 0.25 and a step from 0.9 to 2.3, first is 1; the moments
            // 1.25 and 2.25 fit, so the event is called twice. The lower limit of 0 rules out
            // passes before the state began.
            double first = std::max(0.0, std::ceil((lowest - at) / length));
            for (double k = first; at + k * length <= to + kTimeSlack; k += 1.0) ++times;
        } else {
            bool after = inclusive ? at + kTimeSlack >= from : at > from + kTimeSlack;
            if (after && at <= to + kTimeSlack) times = 1;
        }
        for (int i = 0; i < times && alive; ++i) CallEvent(e, stateName);
    }
}

void Animator::CallEvent(const AnimationEventData& e, const std::string& stateName) {
    bool received = false;
    // A called method may add or remove components, so the walk goes over a copy of the list.
    std::vector<Ref<Component>> targets(gameObject()->components().begin(), gameObject()->components().end());
    for (const Ref<Component>& r : targets) {
        Component* c = r.get();
        if (!c || !dynamic_cast<Behaviour*>(c)) continue;
        const MethodEntry* m = TypeRegistry::FindMethod(*c, e.function);
        if (!m) continue;
        received = true;
        CallArg arg = m->arity == 1 ? e.argument : CallArg{};
        Lifecycle::Guard(c, e.function.c_str(), [&] { m->call(*c, arg); });
    }
    // The "event:" prefix keeps these entries apart from parameter names in the same set. The key
    // leaves out the state, so a missing method is reported once per animator even when several
    // states call it.
    if (!received && _warned.insert(StringToHash("event:" + e.function)).second)
        Debug::LogError("AnimationEvent '" + e.function + "' on state '" + stateName + "' of '" + gameObject()->name() +
                        "' has no receiver");
}

}  // namespace engine
