#pragma once

#include "characters/ISoundWagonLevel.h"
#include "interaction/InterObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Coroutine.h"
#include "platform/core/InterfaceRef.h"

// The cat of the sound-wagon level: used, it spins and bobs to a tune; when the right wagons
// are marked it spins to the long tune and the level opens its door.
class SpinningCat : public InterObject {
public:
    engine::Ref<engine::AudioClip> clipSimple;  // the tune of a plain spin; its length is the spin's
    engine::Ref<engine::AudioClip> clipLong;    // the tune of the spin that opens the door
    bool isSpinning = false;
    float yDiff = 0.3f;       // bob height, units
    float ySpeed = 6.0f;      // bob rate, radians per second
    float spinSpeed = 720.0f; // turn rate, degrees per second
    float startY = 0.0f;      // its height at rest (taken on creation)

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("clipSimple", clipSimple)("clipLong", clipLong)("isSpinning", isSpinning)("yDiff", yDiff)("ySpeed", ySpeed)(
            "spinSpeed", spinSpeed)("startY", startY);
    }
    static void Methods(engine::MethodTable<SpinningCat>& m) {
        InterObject::Methods(m);
        m("SpinShort", &SpinningCat::SpinShort)("SpinLong", &SpinningCat::SpinLong);
    }

    // Takes its height and finds the level.
    void Awake() override;

    // A spin, long with the door when the marks are right; ignored while spinning.
    void Interact() override;
    // A spin to the short or the long tune, without asking the level.
    void SpinShort();
    void SpinLong();

private:
    void StartSpin(engine::AudioClip* clip);
    engine::Coroutine Spin(engine::AudioClip* clip);

    engine::InterfaceRef<ISoundWagonLevel> level4;
};
