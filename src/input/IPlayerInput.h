#pragma once

#include "platform/core/Event.h"
#include "platform/math/Vector2.h"

namespace Vesk::Input::PlayerInput {

// What the first-person controller reads each frame, whatever the device.
class IPlayerInput {
public:
    virtual ~IPlayerInput() = default;
    // Horizontal look input of this frame, scaled by sensitivity and the device's time factor.
    virtual float CalculatedHorizontalLookDirection() = 0;
    // Vertical look input of this frame, scaled likewise.
    virtual float CalculatedVerticalLookDirection() = 0;
    // -1 left, +1 right, 0 upright.
    virtual float LeanDirection() = 0;
    virtual bool IsSprint() = 0;
    // x sideways, y forward.
    virtual engine::Vector2 MoveDirection() = 0;
    virtual void SubscribeOnJumpAction(engine::Delegate<> action) = 0;
    virtual void UnsubscribeOnJumpAction(const engine::Delegate<>& action) = 0;
    virtual void SubscribeOnSitAction(engine::Delegate<> action) = 0;
    virtual void UnsubscribeOnSitAction(const engine::Delegate<>& action) = 0;
};

}  // namespace Vesk::Input::PlayerInput
