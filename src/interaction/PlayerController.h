#pragma once

#include <optional>

#include "dialog/DialogType.h"
#include "dialog/IPlayerControls.h"
#include "input/InputType.h"
#include "interaction/HandItem.h"
#include "interaction/Inventory.h"
#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/RaycastHit.h"

class AimActionChecker;
namespace Vesk::Input::PlayerInput {
class PlayerInputTuner;
}
class ItemPickup;

// The game's side of the player: answers taps (picks items up, uses what is aimed at), shows
// the equipped item in the hand, and hands the controls over to dialogs and scripts.
class PlayerController : public engine::Behaviour, public IPlayerControls {
public:
    engine::Ref<Inventory> inventory;                 // the player's inventory
    engine::Ref<engine::Transform> handTransform;     // where the equipped item is shown
    engine::Ref<engine::GameObject> characterObject;  // the player's own body model, shown in cutscenes
    engine::Ref<engine::GameObject> uiCanvas;         // the on-screen controls and buttons
    engine::Ref<engine::Animator> animator;           // the body model's animator

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("inventory", inventory)("handTransform", handTransform)("characterObject", characterObject)(
            "uiCanvas", uiCanvas)("animator", animator);
    }
    static void Methods(engine::MethodTable<PlayerController>& m) {
        m("SetControlsOn", &PlayerController::SetControlsOn)("RemoveControl", &PlayerController::RemoveControl)(
            "SetVisibleCharacter", &PlayerController::SetVisibleCharacter)("EquipItem", &PlayerController::EquipItem)(
            "UnequipItem", &PlayerController::UnequipItem)("GameOver", &PlayerController::GameOver)(
            "ToIdle", &PlayerController::ToIdle)("Dance", &PlayerController::Dance);
    }

    // Starts answering the crosshair's taps.
    void Start() override;
    // Number keys 1..9 equip slots 0..8.
    void Update() override;
    // A "Finish" volume ends the level; an action area acts.
    void OnTriggerEnter(engine::Collider& other) override;
    // Stops answering taps.
    void OnDestroy() override;

    // Locks (false) or frees the player's input and hides or shows the on-screen controls.
    void SetControlsOn(bool value) override;
    // Takes the player's input away for good in this scene (end screens).
    void RemoveControl();
    // Shows or hides the player's own body.
    void SetVisibleCharacter(bool value) override;
    // Shows a fresh copy of the slot's template in the hand; -1 empties the hand.
    void EquipItem(int slotIndex);
    // Destroys the copy in the hand, if any.
    void UnequipItem();
    // Plays the pick-up sound, adds the item, queues its dialog, removes the pickup and
    // equips an item that is not countable.
    void PickupItem(ItemPickup* pickup);
    // Controls off and the hand emptied.
    void GameOver();
    // The body's animator back to "Idle".
    void ToIdle();
    // Shows the body's animated model and starts its dance.
    void Dance();

    // Whether the player's capsule stands on ground.
    bool IsOnGround() const;
    // The copy in the hand, or null.
    HandItem* equippedHandItem() const { return _equippedHandItem.get(); }

private:
    void OnTap(const engine::RaycastHit& hit);
    // Whether the on-screen controls belong on screen: touch input, or no type known yet.
    bool IsTouchInput(Vesk::Input::PlayerInput::PlayerInputTuner* tuner);
    std::optional<Vesk::Input::InputType> _lastInputType;  // the tuner's type when last seen
    // Queues a dialog on the scene's dialog system (no callback, no camera, not forced).
    void QueueDialog(DialogType dialogType);

    engine::Ref<AimActionChecker> _aimActionChecker;
    engine::Ref<HandItem> _equippedHandItem;
    int _equippedSlot = -1;  // the slot shown in the hand, -1 for an empty hand
    int _dpadStep = 0;       // the d-pad's left (-1) or right (1) as last seen, for its edges
};
