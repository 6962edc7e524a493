/*
 * Stands still until StartRun, then each frame either closes in on the player or, within
 * attackDistance, counts up to the next bite. Start supplies the player, the animator and a random
 * speed for Update to use. Running ends when a bite leaves the player without health or when a
 * guitar hit leads to Dead, after which _isDead turns away StartRun and further hits.
 */
#include "characters/Dog.h"

#include "core/SoundManager.h"
#include "interaction/HandItem.h"
#include "interaction/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "player/stats/PlayerHealth.h"

ENGINE_REGISTER(Dog);

namespace {
constexpr float kCorpseTime = 1.0f;

void Play(engine::AudioClip* clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clip, 1.0f, 1.0f, false);
}
}  // namespace

void Dog::Start() {
    _playerController = FindObjectOfType<PlayerController>();
    _animator = GetComponentInChildren<engine::Animator>();
    _speed = engine::Random::Range(minSpeed, maxSpeed);
}

void Dog::Update() {
    if (!_isRunning || !_playerController) return;
    engine::Vector3 me = transform()->position();
    engine::Vector3 player = _playerController->transform()->position();
    // The player's position at the dog's own height, so it turns without tilting; the check below
    // skips a turn that has no direction.
    engine::Vector3 flat(player.x, me.y, player.z);
    if (engine::Vector3::Distance(flat, me) > 0.01f) transform()->LookAt(flat);
    _distanceToPlayer = engine::Vector3::Distance(me, player);
    if (_distanceToPlayer >= attackDistance) {
        // Leaving range discards the time built up: after 0.9 s near the player and one step away,
        // the full attackDelay starts again.
        _timerNearPlayer = 0.0f;
        transform()->SetPosition(engine::Vector3::MoveTowards(me, player, _speed * engine::Time::deltaTime()));
        return;
    }
    _timerNearPlayer += engine::Time::deltaTime();
    if (_timerNearPlayer >= attackDelay) {
        Attack();
        _timerNearPlayer = 0.0f;
    }
}

bool Dog::ReceiveItem(HandItem& item) {
    if (item.itemType != ItemType::Guitar || _isDead) return false;
    Dead();
    return true;
}

void Dog::StartRun() {
    if (_isDead) return;
    if (_animator) _animator->SetTrigger("Run");
    _isRunning = true;
}

void Dog::Attack() {
    if (!_playerController) return;
    auto* health = _playerController->GetComponent<Vesk::PlayerStats::PlayerHealth>();
    if (health) health->SetDamage(damage);
    if (_animator) _animator->SetTrigger("Attack");
    Play(attackSound.get());
    if (health && health->Health() <= 0.0f) {
        _isRunning = false;
        if (_animator) _animator->SetBool("Idle", true);
    }
}

void Dog::Dead() {
    _isDead = true;
    _isRunning = false;
    if (_animator) _animator->SetTrigger("Death");
    Play(deathSound.get());
    // The corpse stays for kCorpseTime, so its box is switched off at once.
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    Destroy(gameObject(), kCorpseTime);
}
