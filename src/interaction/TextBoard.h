#pragma once

#include "interaction/HandItem.h"
#include "interaction/InterObject.h"
#include "platform/audio/AudioClip.h"

// A notice board that gives the player a coin the first time it is read.
class TextBoard : public InterObject {
public:
    engine::Ref<HandItem> coinItem;                  // the coin template it gives
    engine::Ref<engine::AudioClip> coinEarnedClip;    // played when the coin is given
    engine::Ref<engine::AudioClip> coinNotEarnedClip; // played on every later read

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("coinItem", coinItem)("coinEarnedClip", coinEarnedClip)("coinNotEarnedClip", coinNotEarnedClip);
    }

    // First read: a coin into the inventory; later: only a sound.
    void Interact() override;

    // Whether the coin was given.
    bool isCoinEarned() const { return _isCoinEarned; }

private:
    bool _isCoinEarned = false;
};
