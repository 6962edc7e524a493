#pragma once

#include <vector>

#include "interaction/ItemPickup.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "puzzles/ClawButton.h"

// A claw machine: a coin on its button buys a go; the machine's "Work" animation calls
// PlayMoveSound, GrabItem and DropItem in that order, and the claw fetches a random prize into
// the tray. When the player takes the prize the button works again, until the machine is empty.
class ClawMachine : public engine::Behaviour {
public:
    std::vector<engine::Ref<ItemPickup>> items;         // the prizes still in the machine
    engine::Ref<engine::Transform> grabalka;            // the claw
    engine::Ref<engine::Transform> itemFinalPosition;   // the prize tray
    engine::Ref<engine::AudioClip> clickSound;          // the button takes the coin
    engine::Ref<engine::AudioClip> moveSound;           // the claw on its way
    engine::Ref<engine::AudioClip> dropItemSound;       // the prize lands in the tray
    engine::Ref<ClawButton> clawButton;
    engine::Ref<engine::Transform> chutePoint;          // where the claw lets go, above the chute
    float grabDepth = 0.6f;                             // how far the claw lowers into the prizes, units

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("items", items)("grabalka", grabalka)("itemFinalPosition", itemFinalPosition)("clickSound", clickSound);
        v("moveSound", moveSound)("dropItemSound", dropItemSound)("clawButton", clawButton)("chutePoint", chutePoint);
        v("grabDepth", grabDepth);
    }
    static void Methods(engine::MethodTable<ClawMachine>& m) {
        m("StartGrab", &ClawMachine::StartGrab)("PlayMoveSound", &ClawMachine::PlayMoveSound)(
            "GrabItem", &ClawMachine::GrabItem)("DropItem", &ClawMachine::DropItem)(
            "RemoveAndAddToInventory", &ClawMachine::RemoveAndAddToInventory);
    }

    static constexpr float DropDuration = 0.5f;  // seconds the prize takes to fall into the tray

    // Takes its animator and the claw's rest.
    void Awake() override;
    // Notices when the player has picked the prize out of the tray.
    void Update() override;
    // Moves the claw along the "Work" animation.
    void LateUpdate() override;

    // The button was used: takes a coin and starts a go, unless one runs, a prize waits in the
    // tray, the machine is empty or the player has no coin.
    void StartGrab();
    void PlayMoveSound();
    // The claw takes a random prize, if any are left.
    void GrabItem();
    // The claw lets the prize go into the tray.
    void DropItem();
    // The prize leaves the tray for the inventory (unless the player's tap already took it);
    // the button works again while prizes are left.
    void RemoveAndAddToInventory();

    bool isWorking() const { return _isWorking; }
    ItemPickup* droppedItem() const { return _droppedItem.get(); }

private:
    void Play(engine::AudioClip* clip);
    void SetButtonOn(bool on);
    // The claw's local position `seconds` into the "Work" animation.
    engine::Vector3 ClawPositionAt(float seconds) const;

    bool _isWorking = false;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<ItemPickup> _droppedItem;
    engine::Ref<HandItem> _droppedHandItem;  // what the prize in the tray gives
    bool _prizeInTray = false;
    engine::Vector3 _clawRest;
};
