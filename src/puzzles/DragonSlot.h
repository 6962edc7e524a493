#pragma once

#include "interaction/InterObject.h"

// A socket of the dragon: used with the item it asks for (interWith), it keeps the item and
// shows it (its first child), once.
class DragonSlot : public InterObject {
public:
    bool isAdded = false;  // filled already

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("isAdded", isAdded);
    }
    static void Methods(engine::MethodTable<DragonSlot>& m) {
        InterObject::Methods(m);
        m("Add", &DragonSlot::Add);
    }

    // Takes one item of its kind from the player and fills the slot; a filled slot ignores taps.
    void Interact() override;
    // Fills the slot: shows its content and tells its dragon.
    void Add();
};
