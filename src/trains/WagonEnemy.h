#pragma once

#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "trains/Wagon.h"

class PlayerController;

// A monster asleep in a wagon: a use wakes it; awake, it walks at the near player, faster and
// faster, clears the wagons in its way, and at arm's length holds the player's gaze and
// attacks. The attack's animation ends in Explode, which kills the player.
class WagonEnemy : public Wagon {
public:
    engine::Ref<engine::GameObject> explosion;           // effect template
    engine::Ref<engine::AudioClip> explosionSound;       // the monster bursts
    engine::Ref<engine::AudioClip> smallExplosionSound;  // a wagon in its way bursts
    engine::Ref<engine::AudioClip> chickenSound;         // its cry as it attacks
    float speed = 0.1f;                                  // walking speed, units per second; grows while walking
    float speedIncrease = 0.1f;                          // growth of speed, units per second per second
    float distanceToWalk = 5.0f;                         // the awake monster walks at a player nearer than this
    float distanceToAttack = 1.5f;                       // the walking monster attacks a player nearer than this
    float playerExplosionForce = 100.0f;                 // push on the player's camera as it bursts
    engine::Ref<engine::GameObject> monsterLook;         // eyes, teeth and legs, shown from waking on; may be absent

    void Fields(engine::FieldVisitor& v) override {
        Wagon::Fields(v);
        v("explosion", explosion)("explosionSound", explosionSound)("smallExplosionSound", smallExplosionSound)(
            "chickenSound", chickenSound)("speed", speed)("speedIncrease", speedIncrease)(
            "distanceToWalk", distanceToWalk)("distanceToAttack", distanceToAttack)(
            "playerExplosionForce", playerExplosionForce)("monsterLook", monsterLook);
    }
    static void Methods(engine::MethodTable<WagonEnemy>& m) {
        Wagon::Methods(m);
        m("Explode", &WagonEnemy::Explode)("Attack", &WagonEnemy::Attack)("WakeUp", &WagonEnemy::WakeUp);
    }

    void Awake() override;
    // Walks, then checks whether to start walking.
    void Update() override;
    // Awake, it destroys the sleeping wagons it touches.
    void OnCollisionEnter(engine::Collision& collision) override;

    // Wakes the monster: awake 2 s later.
    void Interact() override;
    // Takes the player: controls off, hand emptied, the view turned to the monster.
    void Attack();
    // Bursts, killing and flinging away the player who is still there.
    void Explode();

    bool IsAwakened() const { return _isAwakened; }
    bool IsWalking() const { return _isWalking; }
    bool IsAttacked() const { return _isAttacked; }

    static int AwakeID();
    static int WalkID();
    static int AttackID();

private:
    void WakeUp();
    void Walk();
    void CheckWake();
    float DistanceToPlayer() const;

    bool _isAwakened = false;
    bool _isWalking = false;
    bool _isAttacked = false;
    bool _isWaking = false;  // woken, not awake yet
    engine::Ref<engine::Animator> _animator;
    engine::Ref<PlayerController> _player;
};
