/*
 * Connects the player's input to the inventory, the hand and the scene. A tap arrives from the aim
 * checker as a raycast hit and leads either to a pickup or to an interactable's own action. Number
 * keys, the d-pad and pickups all end in EquipItem, which swaps the copy in the hand and records
 * its slot. Locking the controls also hides the on-screen ones, which return only for touch input.
 */
#include "interaction/PlayerController.h"

#include "core/LoadingManager.h"
#include "core/SoundManager.h"
#include "dialog/DialogSystem.h"
#include "input/PlayerInputTuner.h"
#include "interaction/ActionArea.h"
#include "interaction/AimActionChecker.h"
#include "interaction/InterObject.h"
#include "interaction/ItemPickup.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"

ENGINE_REGISTER(PlayerController);

using Vesk::Input::PlayerInput::PlayerInputTuner;

void PlayerController::Start() {
    _aimActionChecker = FindObjectOfType<AimActionChecker>();
    // Paired with the removal in OnDestroy, which must bind the same method so that taps stop
    // reaching a destroyed player.
    if (_aimActionChecker) _aimActionChecker->TapAction += engine::Bind(this, &PlayerController::OnTap);
}

void PlayerController::Update() {
    if (engine::Keyboard* keyboard = engine::Keyboard::current()) {
        // The main row's 1..9; the tenth slot has no key.
        for (int i = 0; i < 9; ++i) {
            // Counts on the digit keys having consecutive values: i = 2 gives the key 3, which
            // equips slot 2.
            auto key = static_cast<engine::Key>(static_cast<int>(engine::Key::Digit1) + i);
            if (keyboard->key(key).wasPressedThisFrame()) EquipItem(i);
        }
    }
    // A gamepad steps through the slots with the d-pad's left and right.
    if (engine::Gamepad* pad = engine::Gamepad::current()) {
        float x = pad->dpad().ReadVector2().x;
        // Reduces the d-pad to 1, -1 or 0; a value of 0.4 counts as released.
        int step = x > 0.5f ? 1 : x < -0.5f ? -1 : 0;
        // Acts only when the direction differs from the last frame's, so holding the d-pad moves
        // one slot and not one per frame.
        if (step != 0 && step != _dpadStep && inventory && inventory->ItemsCount() > 0) {
            int count = inventory->ItemsCount();
            // From an empty hand, right begins at the first slot (-1 + 1 = 0) and left at the last
            // (0 - 1 wraps round).
            int from = _equippedSlot < 0 ? (step > 0 ? -1 : 0) : _equippedSlot;
            // A remainder in C++ can be negative, hence the added count: with 4 items, -1 % 4 is
            // -1, and (-1 + 4) % 4 gives slot 3.
            EquipItem(((from + step) % count + count) % count);
        }
        _dpadStep = step;
    }
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Finish")) LoadingManager::Instance()->LoadNextLevel();
    if (ActionArea* area = other.GetComponent<ActionArea>()) area->DoAction();
}

void PlayerController::OnDestroy() {
    if (_aimActionChecker) _aimActionChecker->TapAction -= engine::Bind(this, &PlayerController::OnTap);
}

void PlayerController::SetControlsOn(bool value) {
    PlayerInputTuner* tuner = FindObjectOfType<PlayerInputTuner>();
    if (tuner) tuner->SetIsLockInput(!value);
    // The on-screen controls belong to touch play only; the tuner hid them for the other types.
    if (uiCanvas) uiCanvas->SetActive(value && IsTouchInput(tuner));
}

bool PlayerController::IsTouchInput(PlayerInputTuner* tuner) {
    if (tuner)
        if (Vesk::Utils::ReactiveProperty<Vesk::Input::InputType>* type = tuner->currentInputType())
            _lastInputType = type->Value();
    // Without a tuner (taken away by RemoveControl) the type it last had still holds.
    return !_lastInputType || *_lastInputType == Vesk::Input::InputType::Mobile;
}

void PlayerController::RemoveControl() {
    // The tuner sits on the player or, in the assembled player, on the bootstrap beside it.
    PlayerInputTuner* tuner = GetComponent<PlayerInputTuner>();
    if (!tuner) tuner = FindObjectOfType<PlayerInputTuner>();
    if (!tuner) return;
    // Called for its side effect: it stores the input type while the tuner still exists, so a
    // later SetControlsOn can still decide about the on-screen controls.
    IsTouchInput(tuner);
    Destroy(tuner);
}

void PlayerController::SetVisibleCharacter(bool value) {
    if (characterObject) characterObject->SetActive(value);
}

void PlayerController::EquipItem(int slotIndex) {
    if (!inventory) return;
    if (slotIndex == -1) {
        UnequipItem();
        return;
    }
    HandItem* item = inventory->GetItem(slotIndex);
    // An empty slot returns before the hand is touched, so pressing its number key keeps the
    // present item.
    if (!item) return;
    UnequipItem();
    // The hand shows a separate copy, so destroying it on the next swap leaves the inventory's
    // template in place.
    _equippedHandItem = Instantiate(item, handTransform.get());
    if (_equippedHandItem) _equippedHandItem->gameObject()->SetActive(true);
    _equippedSlot = slotIndex;
}

void PlayerController::UnequipItem() {
    if (_equippedHandItem) Destroy(_equippedHandItem->gameObject());
    _equippedHandItem = nullptr;
    _equippedSlot = -1;
}

void PlayerController::PickupItem(ItemPickup* pickup) {
    if (!inventory || !pickup) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(pickup->pickupSound.get(), 1.0f, 1.0f, false);
    // May be null: the sound, the dialog and the removal still happen, while AddItem ignores it
    // and nothing is equipped.
    HandItem* item = pickup->handItem.get();
    inventory->AddItem(item);
    QueueDialog(pickup->dialogType);
    Destroy(pickup->gameObject());
    // A full inventory refused the item, yet the hand still takes the last slot.
    if (item && !item->countable) EquipItem(inventory->ItemsCount() - 1);
}

void PlayerController::GameOver() {
    SetControlsOn(false);
    UnequipItem();
}

void PlayerController::ToIdle() {
    if (animator) animator->SetTrigger("Idle");
}

void PlayerController::Dance() {
    if (!animator) return;
    animator->gameObject()->SetActive(true);
    animator->SetTrigger("Dance");
}

bool PlayerController::IsOnGround() const {
    engine::CharacterController* controller = GetComponent<engine::CharacterController>();
    return controller && controller->isGrounded();
}

void PlayerController::OnTap(const engine::RaycastHit& hit) {
    engine::Collider* collider = hit.collider();
    if (!collider) return;
    // A pickup is an InterObject too, so it is tested first and its interWith plays no part.
    if (ItemPickup* pickup = collider->GetComponent<ItemPickup>()) {
        PickupItem(pickup);
        return;
    }
    InterObject* target = collider->GetComponent<InterObject>();
    if (!target) return;
    HandItem* hand = _equippedHandItem.get();
    // The needed item must be in the hand, not just in the inventory; Common accepts whatever is
    // held, even nothing.
    bool usable = target->interWith == ItemType::Common || (hand && hand->itemType == target->interWith);
    if (usable && !target->dontInteractAutomatically) target->Interact();
}

void PlayerController::QueueDialog(DialogType dialogType) {
    if (dialogType == DialogType::None) return;
    if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->AddSequence(dialogType, {}, nullptr, false);
}
