#pragma once

#include "interaction/HandItem.h"

// A coin: a tap feeds it to what takes coins (a mouth on the wall) at once, with no delay
// between taps, and the coin leaves the inventory.
class HandItemCoin : public HandItem {
public:
    void UseItem(const engine::RaycastHit& hit) override;
};
