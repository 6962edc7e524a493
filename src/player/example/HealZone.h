#pragma once

#include "player/example/InteractTrigger.h"

namespace Vesk::Example {

// Heals the player who walks in.
class HealZone : public InteractTrigger {
public:
    float healValue = 0.0f;   // health given back on entry

    void Fields(engine::FieldVisitor& v) override {
        InteractTrigger::Fields(v);
        v("healValue", healValue);
    }

protected:
    void TriggerAction(engine::Collider& other) override;
};

}  // namespace Vesk::Example
