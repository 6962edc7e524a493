#pragma once

#include <string>
#include <string_view>

#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class Collider;
class Collision;
struct ControllerColliderHit;

// Base of all game code: a component with the lifecycle callbacks, timed sequences and
// delayed calls.
class Behaviour : public Component {
public:
    bool enabled() const { return _enabled; }
    // Enabling calls OnEnable (and Start before the next update); disabling calls OnDisable.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Whether Start has run.
    bool started() const { return _started; }

    // ---- lifecycle, as the engine calls it ----
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { _noUpdate = true; }
    virtual void FixedUpdate() { _noFixedUpdate = true; }
    virtual void LateUpdate() { _noLateUpdate = true; }
    virtual void OnGUI() { _noGUI = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // ---- contacts, from the physics step ----
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(Collision& collision) { (void)collision; }
    virtual void OnControllerColliderHit(ControllerColliderHit& hit) { (void)hit; }

    // ---- timed sequences ----
    // Runs the sequence now up to its first wait; it stops when this behaviour's object is
    // deactivated or destroyed.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // ---- delayed calls of registered methods ----
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    void Fields(FieldVisitor& v) override;

protected:
    void EngineAwake() override;
    void EngineEnable() override;
    void EngineDisable() override;
    void EngineDestroy() override;
    bool IsEnabledSelf() const override { return _enabled; }

private:
    friend class Lifecycle;

    bool _enabled = true;
    bool _started = false;
    bool _noUpdate = false;
    bool _noFixedUpdate = false;
    bool _noLateUpdate = false;
    bool _noGUI = false;
    // Positions in the engine's call lists (-1 when absent).
    int _updateIndex = -1;
    int _fixedIndex = -1;
    int _lateIndex = -1;
    int _guiIndex = -1;
    int _startIndex = -1;
};

}  // namespace engine
