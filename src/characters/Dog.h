#pragma once

#include "interaction/IAimTarget.h"
#include "interaction/IItemTarget.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

class PlayerController;

// One of the boss's dogs: it stands where it was summoned, then runs at the player and bites
// while near. One guitar hit kills it.
class Dog : public engine::Behaviour, public IAimTarget, public IItemTarget {
public:
    float minSpeed = 2.0f;                         // slowest run speed, units/s
    float maxSpeed = 3.5f;                         // fastest run speed, units/s
    float damage = 10.0f;                          // health taken per bite
    float attackDelay = 1.0f;                      // seconds between bites
    float attackDistance = 1.2f;                   // distance to the player at which it bites
    engine::Ref<engine::AudioClip> attackSound;    // played per bite
    engine::Ref<engine::AudioClip> deathSound;     // played when it dies

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("minSpeed", minSpeed)("maxSpeed", maxSpeed)("damage", damage)("attackDelay", attackDelay)(
            "attackDistance", attackDistance)("attackSound", attackSound)("deathSound", deathSound);
    }

    void Start() override;
    void Update() override;

    // Red crosshair, no outline.
    AimReaction GetAimReaction() override { return {{1.0f, 0.0f, 0.0f, 1.0f}, nullptr, false, AimPrecedence::Creature}; }
    // The guitar kills it; other items do nothing.
    bool ReceiveItem(HandItem& item) override;

    // Lets it run at the player.
    void StartRun();
    // A bite.
    void Attack();
    // Falls dead and is gone a second later.
    void Dead();

    bool isRunning() const { return _isRunning; }
    float speed() const { return _speed; }

private:
    float _speed = 0.0f;
    float _distanceToPlayer = 0.0f;
    float _timerNearPlayer = 0.0f;
    engine::Ref<engine::Animator> _animator;
    bool _isRunning = false;
    bool _isDead = false;
    engine::Ref<PlayerController> _playerController;
};
