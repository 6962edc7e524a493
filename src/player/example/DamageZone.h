#pragma once

#include "player/example/InteractTrigger.h"

namespace Vesk::Example {

// Hurts the player who walks in.
class DamageZone : public InteractTrigger {
public:
    float damageValue = 0.0f;   // health taken on entry (100 kills)

    void Fields(engine::FieldVisitor& v) override {
        InteractTrigger::Fields(v);
        v("damageValue", damageValue);
    }

protected:
    void TriggerAction(engine::Collider& other) override;
};

}  // namespace Vesk::Example
