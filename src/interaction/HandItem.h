#pragma once

#include <string>

#include "interaction/ItemType.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Sprite.h"

class AimActionChecker;

// An item the player carries. The inventory holds templates (their count lives on the
// template); the hand shows a live copy, which hears every tap of the crosshair.
class HandItem : public engine::Behaviour {
public:
    int count = 0;                                       // how many of this template the player holds
    ItemType itemType = ItemType::Common;                // the kind of item
    engine::Ref<engine::Sprite> icon;                    // picture in the slot
    std::string itemName;                                // name shown in the slot
    bool countable = false;                              // whether the slot shows a count (coins)
    engine::Ref<engine::AudioClip> interactSound;        // played on a tap at nothing
    engine::Ref<engine::AudioClip> interactSoundWithObject;  // played on a tap at what this item is for

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("count", count)("itemType", itemType)("icon", icon)("itemName", itemName)("countable", countable)(
            "interactSound", interactSound)("interactSoundWithObject", interactSoundWithObject);
    }

    // Seconds a base item ignores taps after equipping or after its last use.
    static constexpr float DelayBetweenUse = 0.3f;

    // Seconds since the copy's last use (or since it was made).
    float Timer = 0.0f;

    // Starts hearing the crosshair's taps.
    void Start() override;
    // Counts the time since the last use.
    void Update() override;
    // Stops hearing taps.
    void OnDestroy() override;

    // A tap with this item in the hand; the base plays a sound, at most every 0.3 s.
    virtual void UseItem(const engine::RaycastHit& hit);

protected:
    // Offers this item to every component of `target` that answers items; true when any took it.
    bool OfferTo(engine::GameObject* target);
    // Plays a clip once through the sound manager (volume 1, pitch 1).
    static void PlaySound(engine::AudioClip* clip);

    engine::Ref<AimActionChecker> _aimActionChecker;
};
