#pragma once

#include "platform/core/Behaviour.h"

namespace Vesk::Example {

// Base of the zones that act on the player: a trigger volume that passes the player's
// collider to TriggerAction when it enters.
class InteractTrigger : public engine::Behaviour {
public:
    static constexpr const char* PlayerTag = "Player";

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    // What the zone does to the player's collider.
    virtual void TriggerAction(engine::Collider& other) = 0;
};

}  // namespace Vesk::Example
