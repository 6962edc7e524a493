#include "puzzles/ClawMachine.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "interaction/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/Tween.h"

ENGINE_REGISTER(ClawMachine);

namespace {

// The claw's way through the "Work" animation, in seconds from its start (the animation's
// events grab at 1.4 s and drop at 3.1 s).
constexpr float kLowered = 1.2f;   // down among the prizes
constexpr float kRisen = 2.2f;     // back up under the roof
constexpr float kOverChute = 3.0f; // over the chute
constexpr float kHome = 4.0f;      // back where it rests
constexpr float kHoldUnderClaw = 0.25f;  // seconds a grabbed prize takes to hang in the claw

float Smooth(float from, float to, float t) {
    t = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Inventory* PlayerInventory() {
    PlayerController* player = engine::Object::FindObjectOfType<PlayerController>();
    return player ? player->inventory.get() : nullptr;
}

engine::Collider* SphereOf(ItemPickup* prize) {
    if (!prize) return nullptr;
    if (auto* sphere = prize->GetComponent<engine::SphereCollider>()) return sphere;
    return prize->GetComponent<engine::Collider>();
}

}  // namespace

void ClawMachine::Awake() {
    _animator = GetComponent<engine::Animator>();
    if (grabalka) _clawRest = grabalka->localPosition();
}

void ClawMachine::Update() {
    // The player's tap picked the prize up (and destroyed it): the machine follows on.
    if (_prizeInTray && !_droppedItem) RemoveAndAddToInventory();
}

void ClawMachine::LateUpdate() {
    if (!grabalka || !_animator || _animator->layerCount() == 0) return;
    engine::AnimatorStateInfo info = _animator->GetCurrentAnimatorStateInfo(0);
    const bool working = info.shortNameHash == engine::Animator::StringToHash("Work");
    grabalka->SetLocalPosition(working ? ClawPositionAt(info.normalizedTime * info.length) : _clawRest);
}

void ClawMachine::StartGrab() {
    if (_isWorking || _droppedItem || _prizeInTray) return;
    // An empty machine, or a player without a coin, gets no go.
    if (items.empty()) return;
    Inventory* inventory = PlayerInventory();
    if (!inventory || !inventory->HasItem(ItemType::Coin)) return;
    Play(clickSound.get());
    inventory->RemoveItem(ItemType::Coin);
    _isWorking = true;
    if (_animator) _animator->SetTrigger("Work");
    SetButtonOn(false);
}

void ClawMachine::PlayMoveSound() { Play(moveSound.get()); }

void ClawMachine::GrabItem() {
    std::erase_if(items, [](const engine::Ref<ItemPickup>& p) { return !p; });
    if (items.empty() || !grabalka) return;
    const int index = engine::Random::Range(0, static_cast<int>(items.size()));
    ItemPickup* prize = items[static_cast<size_t>(index)].get();
    items.erase(items.begin() + index);
    prize->transform()->SetParent(grabalka.get(), true);
    // Taken where it lay, it swings in to hang from the claw's fingers.
    engine::Tween::LocalMove(prize->transform(), engine::Vector3(0.0f, -0.22f, 0.0f), kHoldUnderClaw);
}

void ClawMachine::DropItem() {
    ItemPickup* prize = grabalka ? grabalka->GetComponentInChildren<ItemPickup>() : nullptr;
    _isWorking = false;
    if (!prize) {
        // Nothing came up: the button works again while prizes are left.
        SetButtonOn(!items.empty());
        return;
    }
    engine::Tween::Kill(prize->transform());
    prize->transform()->SetParent(nullptr, true);
    engine::Ref<ItemPickup> ref(prize);
    if (itemFinalPosition) {
        engine::Tween::Move(prize->transform(), itemFinalPosition->position(), DropDuration).OnComplete([ref] {
            if (engine::Collider* c = SphereOf(ref.get())) c->SetEnabled(true);
        });
    } else if (engine::Collider* c = SphereOf(prize)) {
        c->SetEnabled(true);
    }
    Play(dropItemSound.get());
    _droppedItem = prize;
    _droppedHandItem = prize->handItem;
    _prizeInTray = true;
}

void ClawMachine::RemoveAndAddToInventory() {
    if (!_prizeInTray) return;
    // Still in the tray: taken straight into the inventory. Picked up by the player: his
    // pick-up has added it already.
    if (_droppedItem) {
        if (Inventory* inventory = PlayerInventory()) inventory->AddItem(_droppedHandItem.get());
        Destroy(_droppedItem->gameObject());
    }
    _droppedItem = nullptr;
    _droppedHandItem = nullptr;
    _prizeInTray = false;
    std::erase_if(items, [](const engine::Ref<ItemPickup>& p) { return !p; });
    SetButtonOn(!items.empty());
}

void ClawMachine::Play(engine::AudioClip* clip) {
    if (!clip) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clip, 1.0f, 1.0f, false);
}

void ClawMachine::SetButtonOn(bool on) {
    if (!clawButton) return;
    if (engine::Collider* c = clawButton->GetComponent<engine::Collider>()) c->SetEnabled(on);
}

engine::Vector3 ClawMachine::ClawPositionAt(float t) const {
    const engine::Vector3 low = _clawRest - engine::Vector3(0.0f, grabDepth, 0.0f);
    engine::Vector3 chute = _clawRest;
    if (chutePoint && grabalka->parent()) {
        chute = grabalka->parent()->InverseTransformPoint(chutePoint->position());
        chute.y = _clawRest.y;
    }
    if (t < kLowered) return engine::Vector3::Lerp(_clawRest, low, Smooth(0.0f, kLowered, t));
    if (t < kRisen) return engine::Vector3::Lerp(low, _clawRest, Smooth(kLowered + 0.3f, kRisen, t));
    if (t < kOverChute) return engine::Vector3::Lerp(_clawRest, chute, Smooth(kRisen, kOverChute, t));
    return engine::Vector3::Lerp(chute, _clawRest, Smooth(kOverChute + 0.2f, kHome, t));
}
