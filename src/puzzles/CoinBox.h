#pragma once

#include "interaction/HandItem.h"
#include "interaction/InterObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Texture2D.h"

// A box that pays out a coin per guitar strike.
class CoinBox : public InterObject {
public:
    engine::Ref<HandItem> coinItem;                 // the coin template given per strike
    int coinsCount = 0;                             // coins it holds
    engine::Ref<engine::Texture2D> usedTexture;     // shown once it is empty
    engine::Ref<engine::AudioClip> coinSound;       // played per coin

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("coinItem", coinItem)("coinsCount", coinsCount)("usedTexture", usedTexture)("coinSound", coinSound);
    }

    // Red crosshair, outlined like any interactable.
    AimReaction GetAimReaction() override { return {{1.0f, 0.0f, 0.0f, 1.0f}, this}; }

protected:
    int _currentCoinsCount = 0;  // coins paid out
};
