/*
 * Snaps at a nearby player on a timer until a coin is put in. ReceiveItem takes the coin, Add
 * closes the mouth, and PuzzleCoins is then asked to check. The isAdded flag both ends the
 * snapping and refuses a second coin.
 */
#include "puzzles/MouthCoinKeeper.h"

#include "core/SoundManager.h"
#include "interaction/HandItem.h"
#include "interaction/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/physics/SphereCollider.h"
#include "puzzles/PuzzleCoins.h"

ENGINE_REGISTER(MouthCoinKeeper);

int MouthCoinKeeper::HitID() {
    static const int id = engine::Animator::StringToHash("Hit");
    return id;
}

int MouthCoinKeeper::KeepID() {
    static const int id = engine::Animator::StringToHash("Keep");
    return id;
}

void MouthCoinKeeper::Awake() {
    // Each mouth keeps its own beat, so a row of them never snaps together.
    hitDelay = engine::Random::Range(1.0f, 4.0f);
    // Starts the timer full, so the first distance check does not have to wait out a whole delay.
    _hitTimer = hitDelay;
    _animator = GetComponent<engine::Animator>();
    if (PlayerController* player = FindObjectOfType<PlayerController>()) _player = player->transform();
}

void MouthCoinKeeper::Update() {
    _hitTimer += engine::Time::deltaTime();
    if (!_player || _hitTimer < hitDelay || isAdded) return;
    // Reset before the distance check, so a check that finds the player out of reach also costs a
    // full delay: with hitDelay 2, a player who walks up just after one can stand there for almost
    // two seconds before the snap.
    _hitTimer = 0.0f;
    if (engine::Vector3::Distance(transform()->position(), _player->position()) >= hitDistance) return;
    if (_animator) _animator->SetTrigger(HitID());
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(hitSound.get(), 1.0f, 1.0f, false);
}

void MouthCoinKeeper::Add() {
    isAdded = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(hitSound.get(), 1.0f, 1.0f, false);
    if (_animator) _animator->SetTrigger(KeepID());
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(true);
    if (auto* collider = GetComponent<engine::SphereCollider>()) collider->SetEnabled(false);
}

bool MouthCoinKeeper::ReceiveItem(HandItem& item) {
    if (item.itemType != ItemType::Coin || isAdded) return false;
    Add();
    // Called after Add, so isAdded is already true when the puzzle checks.
    if (PuzzleCoins* puzzle = FindObjectOfType<PuzzleCoins>()) puzzle->CheckCoins();
    return true;
}
