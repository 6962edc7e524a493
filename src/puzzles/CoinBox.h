#pragma once

#include "interaction/HandItem.h"
#include "interaction/IItemTarget.h"
#include "interaction/InterObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Texture2D.h"

// A box that pays out a coin per guitar strike. The strike that takes its last coin also takes
// the guitar, and the empty box can no longer be aimed at.
class CoinBox : public InterObject, public IItemTarget {
public:
    engine::Ref<HandItem> coinItem;                 // the coin template given per strike
    int coinsCount = 0;                             // coins it holds
    engine::Ref<engine::Texture2D> usedTexture;     // shown once it is empty
    engine::Ref<engine::AudioClip> coinSound;       // played per coin

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("coinItem", coinItem)("coinsCount", coinsCount)("usedTexture", usedTexture)("coinSound", coinSound);
    }
    static void Methods(engine::MethodTable<CoinBox>& m) { InterObject::Methods(m); }

    // One strike: a coin into the inventory while any is left.
    void Interact() override;
    // The guitar strikes the box.
    bool ReceiveItem(HandItem& item) override;

    // Red crosshair, outlined like any interactable.
    AimReaction GetAimReaction() override { return {{1.0f, 0.0f, 0.0f, 1.0f}, this}; }

    // Coins paid out so far.
    int CurrentCoinsCount() const { return _currentCoinsCount; }

protected:
    int _currentCoinsCount = 0;  // coins paid out
};
