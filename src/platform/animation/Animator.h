#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/core/Behaviour.h"

namespace engine {

ENGINE_ENUM(AnimatorUpdateMode, int, Normal = 0, AnimatePhysics = 1, UnscaledTime = 2)

// Plays a controller's state graph: parameters drive the transitions, states keep time and
// call their events on the behaviours of this object. Poses are the renderer's business.
// Runs after the behaviours' Update (and the tweens), before LateUpdate.
class Animator : public Behaviour {
public:
    Ref<AnimatorController> controller;       // the state graph ("runtimeAnimatorController")
    float speed = 1.0f;                       // multiplies the playback speed of every state
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool applyRootMotion = false;
    bool keepAnimatorStateOnDisable = false;  // false: disabling resets states and parameters

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // A stable number for a parameter or state name.
    static int StringToHash(std::string_view name);

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    bool IsParameterControlledByCurve(std::string_view) const { return false; }

    // Jumps to a state at a normalised time (0: its start); layer -1 finds the layer that has it.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    // Transitions are instant here: the same as Play.
    void CrossFade(std::string_view state, float duration, int layer = -1, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // There is never a transition under way.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const { (void)layer; return {}; }
    bool IsInTransition(int layer) const { (void)layer; return false; }
    bool HasState(int layer, int stateHash) const;
    int layerCount() const { return static_cast<int>(_layers.size()); }
    int parameterCount() const { return static_cast<int>(_values.size()); }
    std::string GetLayerName(int layer) const;
    // Back to the default states and parameter values.
    void Rebind();
    // Moves the animator on by `deltaTime` seconds now (the engine does this every frame).
    void Advance(float deltaTime);

private:
    struct LayerState {
        int state = 0;
        double time = 0.0;       // seconds into the state
        bool entered = true;     // events at the very start are still due
    };

    void Bind();
    bool EnsureBound();
    int ParameterIndex(int id, AnimatorControllerParameterType wanted, const char* what) const;
    bool Passes(const AnimatorController::Transition& t, const AnimatorStateData& state, double before, double after) const;
    void Enter(int layer, int state, float normalizedTime);
    void FireEvents(int layer, double from, double to, bool inclusive);
    void CallEvent(const AnimationEventData& e, const std::string& stateName);

    Ref<AnimatorController> _bound;
    uint32_t _boundVersion = 0;
    std::vector<int> _hashes;     // parameter name hashes, by parameter index
    std::vector<float> _values;   // parameter values (bools, ints and triggers as numbers)
    std::vector<LayerState> _layers;
    mutable std::unordered_set<int> _warned;  // unknown names already reported
};

}  // namespace engine
