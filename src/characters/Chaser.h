#pragma once

#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

class PlayerController;

// The chase that the story's chasers share: once angry, the character runs straight at the
// player, slow at first and faster every second, smashes what stands in its way and kills on
// reach; a calm one can be sent off to run away instead. The kinds differ in what makes them
// angry. The object needs a kinematic body and a collider to hear its obstacles.
class Chaser : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cam;                     // kill camera, shown when it strikes
    float speed = 0.1f;                                  // chase speed now, units per second
    float speedIncrease = 0.1f;                          // speed gained per second of chase
    float distanceToAttack = 1.2f;                       // reach: it strikes a player nearer than this
    engine::Ref<engine::Transform> awayPos;              // where it runs off to
    engine::Ref<engine::GameObject> explosion;           // effect template where an obstacle bursts
    engine::Ref<engine::AudioClip> smallExplosionSound;  // an obstacle bursts
    engine::Ref<engine::AudioClip> punchSound;           // the blow (an animation event)
    engine::Ref<engine::AudioClip> scarySound;           // it turns angry

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("cam", cam)("speed", speed)("speedIncrease", speedIncrease)("distanceToAttack", distanceToAttack)(
            "awayPos", awayPos)("explosion", explosion)("smallExplosionSound", smallExplosionSound)(
            "punchSound", punchSound)("scarySound", scarySound);
    }
    static void Methods(engine::MethodTable<Chaser>& m) {
        m("BeAngry", &Chaser::BeAngry)("RunAway", &Chaser::RunAway)("PunchSound", &Chaser::PunchSound)(
            "Attack", &Chaser::Attack);
    }

    // Finds the player and its own animator.
    void Start() override;
    // Chases while angry.
    void Update() override;
    // Smashes an obstacle tagged "Destroyable", but never a monster wagon that is awake.
    void OnCollisionEnter(engine::Collision& collision) override;

    // Screams and starts the chase.
    virtual void BeAngry();
    // One frame of the chase: strike when in reach, else quicken, step toward the player and turn to them.
    void WalkToPlayer();
    // Takes the player's controls and view, shows the kill camera and kills.
    void Attack();
    // The player can no longer act: controls off, hand emptied, their camera switched off.
    void BlockPlayerControls();
    // Turns to awayPos, runs there in 4 s and is gone.
    void RunAway();
    // The blow's sound, a little higher or lower each time.
    void PunchSound();

    bool isWalking() const { return _isWalking; }
    bool isAttacking() const { return _isAttacking; }
    bool isRunningAway() const { return _isRunningAway; }

protected:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<PlayerController> _player;

private:
    bool _isWalking = false;
    bool _isAttacking = false;
    bool _isRunningAway = false;
};
