/*
 * Gives the body one downward impulse at start, then waits for the first ground contact, which
 * spawns the blood, plays the sound and strips the physics so the chicken stays where it hit.
 */
#include "characters/Chicken.h"

#include "core/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

ENGINE_REGISTER(Chicken);

void Chicken::Start() {
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->AddForce(Vector3::down() * downForce, ForceMode::Impulse);
}

void Chicken::OnCollisionEnter(Collision& collision) {
    // Several contacts may arrive in one step; the body goes only at the frame's end.
    if (_isDead) return;
    GameObject* other = collision.gameObject();
    // Contacts with anything else leave _isDead false, so a later ground contact still counts.
    if (!other || !other->CompareTag("Ground")) return;
    _isDead = true;
    if (bloodPrefab) Instantiate(bloodPrefab.get(), transform()->position(), bloodPrefab->transform()->rotation());
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(deathSound.get(), 1.0f, 1.0f, false);
    if (Rigidbody* body = GetComponent<Rigidbody>()) Destroy(body);
    if (BoxCollider* box = GetComponent<BoxCollider>()) Destroy(box);
}
