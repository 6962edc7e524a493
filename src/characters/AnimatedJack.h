#pragma once

#include "interaction/InterObject.h"
#include "platform/animation/Animator.h"

class IJackGathering;

// One of the lost Jacks: given the item it wants (`interWith`), it walks to its place in the
// line-up at 2 units a second and tells the level it has arrived. The kinds add what they do
// before and on use.
class AnimatedJack : public InterObject {
public:
    int jackIndex = 0;  // which of the level's places is its own

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("jackIndex", jackIndex);
    }

    // Takes its own animator.
    void Awake() override;

    // Walks to its place, taking the wanted item from the player.
    void Interact() override;

    // Seconds the walk to its place takes from where it stands now (0 without a place).
    float WalkDuration() const;

protected:
    engine::Ref<engine::Animator> _animator;

private:
    // Arrived: idle, and counted by the level.
    void Arrive();
    IJackGathering* Gathering() const;
};
