#pragma once

#include "interaction/IItemTarget.h"
#include "interaction/InterObject.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"

// A mouth on the wall that wants a coin: it snaps at a near player every few seconds until it
// is fed one, then keeps it (its first child shows the coin) and takes no other.
class MouthCoinKeeper : public InterObject, public IItemTarget {
public:
    bool isAdded = false;                       // a coin is in it
    engine::Ref<engine::AudioClip> hitSound;    // the snap (also when fed)
    float hitDelay = 3.0f;                      // seconds between snaps; drawn from 1..4 on creation
    float hitDistance = 3.0f;                   // snaps only at a player nearer than this

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("isAdded", isAdded)("hitSound", hitSound)("hitDelay", hitDelay)("hitDistance", hitDistance);
    }
    static void Methods(engine::MethodTable<MouthCoinKeeper>& m) {
        InterObject::Methods(m);
        m("Add", &MouthCoinKeeper::Add);
    }

    void Awake() override;
    // Snaps at a near player every hitDelay seconds while it has no coin.
    void Update() override;

    // Takes a coin: keeps it in view and closes to any other.
    void Add();
    // A coin fed by the player: taken, then the puzzle checks its mouths.
    bool ReceiveItem(HandItem& item) override;

    static int HitID();
    static int KeepID();

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _player;
    float _hitTimer = 0.0f;
};
