#pragma once

#include "interaction/HandItem.h"

// One of Gerald's limbs carried in the hand: a tap on the body's socket of the same kind fits
// it there (the socket decides), and the limb leaves the inventory. No delay between taps.
class ItemLimb : public HandItem {
public:
    // Offers the limb to what the crosshair shows; a socket that takes it uses it up.
    void UseItem(const engine::RaycastHit& hit) override;
};
