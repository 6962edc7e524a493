/*
 * Runs the monster through states that are held in flags and never return to sleep: waking, awake,
 * walking, attacking. Interact begins the waking and the delayed WakeUp completes it; after that
 * Update compares the distance to the player, CheckWake starts the walk, and Walk closes in until
 * it hands over to Attack. Explode is not called from here but registered by name in Methods, for
 * the attack animation to end in. Without a player Update does nothing, so the monster can wake
 * but does not walk.
 */
#include "trains/WagonEnemy.h"

#include "core/SoundManager.h"
#include "interaction/PlayerController.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "player/camera/VeskCameraRotation.h"
#include "player/stats/PlayerHealth.h"
#include "trains/IScaryWagonListener.h"

ENGINE_REGISTER(WagonEnemy);

using engine::Quaternion;
using engine::Vector3;

namespace {

void Play(engine::AudioClip* clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clip, 1.0f, 1.0f, false);
}

}  // namespace

int WagonEnemy::AwakeID() {
    static const int id = engine::Animator::StringToHash("Awake");
    return id;
}

int WagonEnemy::WalkID() {
    static const int id = engine::Animator::StringToHash("Walk");
    return id;
}

int WagonEnemy::AttackID() {
    static const int id = engine::Animator::StringToHash("Attack");
    return id;
}

void WagonEnemy::Awake() {
    _animator = GetComponent<engine::Animator>();
    _player = FindObjectOfType<PlayerController>();
}

void WagonEnemy::Update() {
    if (!_player) return;
    // Walk runs first, so a walk begun by CheckWake takes its first step on the next frame.
    Walk();
    CheckWake();
}

void WagonEnemy::OnCollisionEnter(engine::Collision& collision) {
    if (!_isAwakened) return;
    engine::GameObject* other = collision.gameObject();
    // The word may stand anywhere in the tag, so different wagon tags all match.
    if (!other || other->tag().find("Wagon") == std::string::npos) return;
    // Two awake monsters leave each other alone; one still asleep or waking is destroyed like
    // other wagons.
    if (auto* monster = other->GetComponent<WagonEnemy>(); monster && monster->IsAwakened()) return;
    const Vector3 at = other->transform()->position();
    SpawnEffect(explosion.get(), at);
    Play(smallExplosionSound.get());
    Destroy(other);
}

void WagonEnemy::Interact() {
    // _isWaking stays set for good, so a repeated use can't schedule a second WakeUp.
    if (_isWaking || _isAwakened) return;
    _isWaking = true;
    if (_animator) _animator->SetTrigger(AwakeID());
    if (monsterLook) monsterLook->SetActive(true);
    Invoke("WakeUp", 2.0f);
}

void WagonEnemy::WakeUp() {
    _isAwakened = true;
    for (IScaryWagonListener* listener : FindObjectsOfType<IScaryWagonListener>()) listener->PlayScarySound();
    HideMark();
}

void WagonEnemy::CheckWake() {
    // _isAttacked matters here because Walk clears _isWalking when it attacks; without it the
    // monster would start walking again on the same frame.
    if (!_isAwakened || _isWalking || _isAttacked) return;
    // Tested only to start the walk: a walking monster doesn't give up when the player gets
    // farther away.
    if (DistanceToPlayer() >= distanceToWalk) return;
    _isWalking = true;
    if (_animator) _animator->SetTrigger(WalkID());
}

void WagonEnemy::Walk() {
    if (!_isWalking) return;
    if (DistanceToPlayer() < distanceToAttack) {
        _isWalking = false;
        _isAttacked = true;
        Attack();
        return;
    }
    const float dt = engine::Time::deltaTime();
    // The growth is kept in the field itself: from 0.1 with an increase of 0.1, ten seconds of
    // walking bring it to 1.1.
    speed += speedIncrease * dt;
    engine::Transform* self = transform();
    const Vector3 target = _player->transform()->position();
    self->SetPosition(Vector3::MoveTowards(self->position(), target, speed * dt));
    Vector3 flat = target - self->position();
    flat.y = 0.0f;
    // A direction of almost no length gives no heading, so the monster then keeps its rotation.
    // Otherwise it turns by a share of the remaining angle, a tenth in a 0.02 s frame.
    if (flat.sqrMagnitude() > 1e-6f)
        self->SetRotation(Quaternion::Slerp(self->rotation(), Quaternion::LookRotation(flat), dt * 5.0f));
}

void WagonEnemy::Attack() {
    if (_animator) _animator->SetTrigger(AttackID());
    Play(chickenSound.get());
    if (!_player) return;
    _player->SetControlsOn(false);
    _player->UnequipItem();
    engine::Transform* body = _player->transform();
    if (body->childCount() == 0) return;
    engine::Transform* holder = body->GetChild(0);
    // The player can no longer look away.
    if (auto* rotation = holder->GetComponent<Vesk::VeskCameraRotation>()) Destroy(rotation);
    // An animator left on the holder could write over the rotation that the tween below sets.
    if (auto* animator = holder->GetComponent<engine::Animator>()) Destroy(animator);
    engine::Tween::LookAt(transform(), body->position(), 0.5f);
    // Both turns aim at positions read now, not at moving targets; the view looks 1.5 units above
    // the monster's origin.
    engine::Tween::LookAt(holder, transform()->position() + Vector3(0, 1.5f, 0), 0.5f);
}

void WagonEnemy::Explode() {
    const Vector3 at = transform()->position();
    SpawnEffect(explosion.get(), at);
    Play(explosionSound.get());
    if (_player) {
        if (auto* health = _player->GetComponent<Vesk::PlayerStats::PlayerHealth>()) health->SetDamage(100.0f);
        engine::Transform* body = _player->transform();
        if (body->childCount() > 0) {
            engine::Transform* holder = body->GetChild(0);
            // The view must leave the body before the player is destroyed below, or it would go
            // with it.
            holder->SetParent(nullptr, true);
            auto* rigidbody = holder->gameObject()->AddComponent<engine::Rigidbody>();
            holder->gameObject()->AddComponent<engine::BoxCollider>();
            const float f = playerExplosionForce;
            rigidbody->AddForce(Vector3(engine::Random::Range(-1.0f, 1.0f) * f, f, engine::Random::Range(-1.0f, 1.0f) * f),
                                engine::ForceMode::Force);
        }
        Destroy(_player->gameObject());
    }
    Destroy(gameObject());
}

float WagonEnemy::DistanceToPlayer() const {
    // Does not check _player, so callers must have done so, as Update does for Walk and CheckWake.
    return Vector3::Distance(transform()->position(), _player->transform()->position());
}
