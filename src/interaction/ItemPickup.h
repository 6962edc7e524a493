#pragma once

#include "dialog/DialogType.h"
#include "interaction/HandItem.h"
#include "interaction/InterObject.h"
#include "platform/audio/AudioClip.h"

// An item lying in the world; the player's tap picks it up (the player does the work).
class ItemPickup : public InterObject {
public:
    engine::Ref<HandItem> handItem;                 // the hand-item template it gives
    engine::Ref<engine::AudioClip> pickupSound;     // played when picked up
    DialogType dialogType = DialogType::None;       // dialog queued on pick-up; None: none

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("handItem", handItem)("pickupSound", pickupSound)("dialogType", dialogType);
    }

    // Takes its own renderer for the outline.
    void Start() override;

    // Tweens the outline in or out, whatever `highlight` says.
    void SetOutline(bool value) override;
    // Green crosshair; the outline runs on while aimed at.
    AimReaction GetAimReaction() override { return {{0.0f, 1.0f, 0.0f, 1.0f}, this, true, AimPrecedence::Pickup}; }

private:
    engine::Ref<engine::Renderer> _meshRenderer;
};
