/*
 * Turns cues into animator triggers and plays a timed attack run that ends where Start found the
 * character. Start has to come first, since it records that place and the animator. AttackRun
 * paces itself with waits as long as its tweens, and holds _isAttacking throughout so that a
 * second run cannot overlap.
 */
#include "characters/DanceCharacter.h"

#include "core/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Keyboard.h"
#include "platform/tween/Tween.h"

using namespace engine;

ENGINE_REGISTER(DanceCharacter);

void DanceCharacter::Start() {
    _startPos = transform()->position();
    _animator = GetComponent<Animator>();
    if (!_animator) _animator = GetComponentInChildren<Animator>();
}

void DanceCharacter::Update() {
    Keyboard* keyboard = Keyboard::current();
    if (!keyboard || !SaveManager::debugMode()) return;
    if (keyboard->key(Key::L).wasPressedThisFrame()) DoAttack();
    if (keyboard->key(Key::P).wasPressedThisFrame()) Dance();
}

void DanceCharacter::OnDestroy() { Tween::Kill(transform()); }

void DanceCharacter::Dance() { Trigger("Dance"); }

void DanceCharacter::ToIdle() { Trigger("Idle"); }

void DanceCharacter::DoAttack() {
    if (_isAttacking || !inspector) return;
    StartCoroutine(AttackRun());
}

Coroutine DanceCharacter::AttackRun() {
    _isAttacking = true;
    Trigger("Run");
    const Vector3 boss = inspector ? inspector->position() : transform()->position();
    const Vector3 from = transform()->position();
    Face(boss);
    const Vector3 toBoss = boss - from;
    const float length = toBoss.magnitude();
    // Ends StopShort away from the boss on the line to him: from 5 units off, a fifth of toBoss is
    // taken away, leaving a 4-unit run. At 1 unit or nearer it stays put, which also keeps a zero
    // length out of the division.
    const Vector3 stop = length > StopShort ? boss - toBoss * (StopShort / length) : from;
    Tween::Move(transform(), stop, RunDuration);
    co_await WaitForSeconds(RunDuration);
    Trigger("Attack");
    co_await WaitForSeconds(AttackDuration);
    Trigger("Run");
    Face(_startPos);
    Tween::Move(transform(), _startPos, RunDuration);
    co_await WaitForSeconds(RunDuration);
    Trigger("Idle");
    // Checked again because the boss may have gone during the waits.
    if (inspector) Face(inspector->position());
    _isAttacking = false;
}

void DanceCharacter::Trigger(const char* name) {
    if (_animator) _animator->SetTrigger(name);
}

void DanceCharacter::Face(Vector3 point) {
    // Upright: only the turn about the vertical axis.
    point.y = transform()->position().y;
    if ((point - transform()->position()).sqrMagnitude() > 1e-8f) transform()->LookAt(point);
}
