#pragma once

#include "platform/core/Transform.h"
#include "player/example/InteractTrigger.h"

namespace Vesk::Example {

// Moves the player who walks in to a point and turns the body to a heading.
class PlayerTeleport : public InteractTrigger {
public:
    engine::Ref<engine::Transform> teleportPoint;   // where the body goes (its world position)
    float playerRotationAngle = 0.0f;               // heading afterwards, degrees

    void Fields(engine::FieldVisitor& v) override {
        InteractTrigger::Fields(v);
        v("teleportPoint", teleportPoint)("playerRotationAngle", playerRotationAngle);
    }

protected:
    void TriggerAction(engine::Collider& other) override;
};

}  // namespace Vesk::Example
