#pragma once

#include "dialog/DialogType.h"
#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"

// A friend on the finale's dance floor: dances on cue, and can run at the boss, hit him and run
// back to its place.
class DanceCharacter : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> inspector;  // the boss
    engine::Ref<engine::Camera> cam;           // its dance turn's camera (the level switches it)
    DialogType dialogType = DialogType::None;  // its dance turn's lines (the level queues them)

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("inspector", inspector)("cam", cam)("dialogType", dialogType);
    }
    static void Methods(engine::MethodTable<DanceCharacter>& m) {
        m("Dance", &DanceCharacter::Dance)("ToIdle", &DanceCharacter::ToIdle)("DoAttack", &DanceCharacter::DoAttack);
    }

    static constexpr float RunDuration = 2.0f;    // seconds of each run, there and back
    static constexpr float AttackDuration = 2.0f; // seconds it stays at the boss hitting
    static constexpr float StopShort = 1.0f;      // how far from the boss it stops, units

    // Takes its place and its animator.
    void Start() override;
    // The developer shortcuts: L runs the attack, P dances (debug mode only).
    void Update() override;
    void OnDestroy() override;

    void Dance();
    void ToIdle();
    // Runs to the boss, hits him and runs back; ignored while it is on its way.
    void DoAttack();

    bool isAttacking() const { return _isAttacking; }
    engine::Vector3 startPos() const { return _startPos; }

private:
    engine::Coroutine AttackRun();
    void Trigger(const char* name);
    void Face(engine::Vector3 point);

    engine::Ref<engine::Animator> _animator;
    engine::Vector3 _startPos;
    bool _isAttacking = false;
};
