/*
 * Runs a chaser through its states, held in three flags. BeAngry starts the walk, Update then
 * advances it each frame, and coming within reach turns it into Attack, which disables the player
 * and deals the damage. RunAway is open only to a chaser that is neither walking nor attacking,
 * and it ends in the object's destruction. No code here clears the attacking or running-away flag,
 * so neither state leads back to a chase.
 */
#include "characters/Chaser.h"

#include "core/SoundManager.h"
#include "interaction/PlayerController.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/physics/Collision.h"
#include "platform/tween/Tween.h"
#include "player/stats/PlayerHealth.h"
#include "trains/WagonEnemy.h"

ENGINE_REGISTER(Chaser);

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kTurnRate = 5.0f;          // slerp factor per second toward the player
constexpr float kFaceAwaySeconds = 0.5f;
constexpr float kRunAwaySeconds = 4.0f;
constexpr float kEffectSeconds = 3.0f;     // the bursts are over well before

void Play(engine::AudioClip* clip, float pitch = 1.0f) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clip, 1.0f, pitch, false);
}

}  // namespace

void Chaser::Start() {
    _player = FindObjectOfType<PlayerController>();
    _animator = GetComponent<engine::Animator>();
    if (!_animator) _animator = GetComponentInChildren<engine::Animator>();
}

void Chaser::Update() {
    if (_isWalking) WalkToPlayer();
}

void Chaser::OnCollisionEnter(engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    // The tag only has to contain "Destroyable", so longer tags built around that word count too.
    if (!other || other == gameObject() || other->tag().find("Destroyable") == std::string::npos) return;
    // A woken monster is no obstacle; it is hunting too.
    if (auto* monster = other->GetComponent<WagonEnemy>(); monster && monster->IsAwakened()) return;
    if (explosion)
        if (engine::GameObject* burst = Instantiate(explosion.get(), other->transform()->position(), Quaternion::identity()))
            Destroy(burst, kEffectSeconds);
    Play(smallExplosionSound.get());
    Destroy(other);
}

void Chaser::BeAngry() {
    // Repeated calls during a chase neither replay the scream nor retrigger the animation.
    if (_isWalking || _isAttacking || _isRunningAway) return;
    Play(scarySound.get());
    _isWalking = true;
    if (_animator) _animator->SetTrigger("Run");
}

void Chaser::WalkToPlayer() {
    if (!_player) return;
    engine::Transform* self = transform();
    const Vector3 target = _player->transform()->position();
    // Measured in all three dimensions, so a height difference counts toward the reach.
    if (Vector3::Distance(self->position(), target) < distanceToAttack) {
        _isWalking = false;
        Attack();
        return;
    }
    const float dt = engine::Time::deltaTime();
    // The gain is stored in the field itself and lasts between frames: from 0.1 with an increase
    // of 0.1, ten seconds of chase give 1.1 units per second.
    speed += speedIncrease * dt;
    self->SetPosition(Vector3::MoveTowards(self->position(), target, speed * dt));
    // Taken after the step and with the height removed, so the chaser stays upright and turns only
    // about the vertical axis.
    Vector3 flat = target - self->position();
    flat.y = 0.0f;
    if (flat.sqrMagnitude() > 1e-6f)
        self->SetRotation(Quaternion::Slerp(self->rotation(), Quaternion::LookRotation(flat), kTurnRate * dt));
}

void Chaser::Attack() {
    // Attack can also be called by name through the method table, so this guard keeps the damage
    // to a single blow.
    if (_isAttacking) return;
    _isAttacking = true;
    _isWalking = false;
    BlockPlayerControls();
    if (_animator) _animator->SetTrigger("Attack");
    if (cam) cam->gameObject()->SetActive(true);
    if (_player)
        if (auto* health = _player->GetComponent<Vesk::PlayerStats::PlayerHealth>()) health->SetDamage(100.0f);
}

void Chaser::BlockPlayerControls() {
    if (!_player) return;
    _player->SetControlsOn(false);
    _player->UnequipItem();
    engine::Transform* body = _player->transform();
    // Depends on child order: the player's view must be the first child.
    if (body->childCount() > 0) body->GetChild(0)->gameObject()->SetActive(false);
}

void Chaser::RunAway() {
    if (_isRunningAway || _isWalking || _isAttacking) return;
    _isRunningAway = true;
    if (!awayPos) {
        Destroy(gameObject());
        return;
    }
    engine::Transform* self = transform();
    Vector3 away = awayPos->position();
    // The point to face is raised or lowered to the chaser's own height so it doesn't tilt, while
    // the run itself goes to the full position of awayPos.
    const Vector3 lookAt(away.x, self->position().y, away.z);
    engine::Ref<Chaser> me(this);
    // The run starts only when the turn is done, so leaving takes 0.5 + 4 = 4.5 seconds. The
    // position is captured by value and awayPos isn't read again; the Ref is checked in each
    // callback in case the chaser has been destroyed meanwhile.
    engine::Tween::LookAt(self, lookAt, kFaceAwaySeconds).SetTarget(this).OnComplete([me, away] {
        if (!me) return;
        if (me->_animator) me->_animator->SetTrigger("Run");
        engine::Tween::Move(me->transform(), away, kRunAwaySeconds)
            .SetEase(engine::Ease::Linear)
            .SetTarget(me.get())
            .OnComplete([me] {
                if (me) Destroy(me->gameObject());
            });
    });
}

void Chaser::PunchSound() { Play(punchSound.get(), engine::Random::Range(0.9f, 1.1f)); }
