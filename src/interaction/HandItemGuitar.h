#pragma once

#include "interaction/HandItem.h"
#include "platform/animation/Animator.h"

// A guitar to swing: a tap plays its hit and strikes what the crosshair shows. What a strike
// does is the struck object's answer (a box pays out a coin, a wagon rings); the wagons' own
// breaking and waking come through the player's use of them.
class HandItemGuitar : public HandItem {
public:
    void Awake() override;
    void UseItem(const engine::RaycastHit& hit) override;

    // Animator parameter id of "Hit".
    static int HitID();

private:
    engine::Ref<engine::Animator> _animator;  // the copy's own
};
