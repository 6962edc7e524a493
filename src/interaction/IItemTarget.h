#pragma once

class HandItem;

// An object that answers a hand item used on it: the object decides what the item does (a mark
// takes the spray's paint, a dog falls to the guitar). Hand items ask every component of the hit
// object that has this interface, so no item keeps a list of the things it works on.
class IItemTarget {
public:
    virtual ~IItemTarget() = default;

    // The item was used on this object; true when it had an effect.
    virtual bool ReceiveItem(HandItem& item) = 0;
};
