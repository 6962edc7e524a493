#pragma once

#include "interaction/IItemTarget.h"
#include "interaction/InterObject.h"

// A socket on Gerald's body for one limb (0 left arm, 1 right arm, 2 left leg, 3 right leg):
// the limb item of the matching kind fits it, once. It has a sphere collider.
class LimbKeeper : public InterObject, public IItemTarget {
public:
    int limbIndex = 0;  // which limb it takes: 0..3, the item kinds HandLeft..LegRight

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("limbIndex", limbIndex);
    }

    // Shows the limb on the body and closes the socket.
    void Interact() override;
    // Takes a limb item of its own kind (limbIndex + 6).
    bool ReceiveItem(HandItem& item) override;
};
