#pragma once

#include "platform/math/Vector3.h"

namespace Vesk::Movement {

// What the locomotion states ask of the body: intents each frame, one move at the end.
class IMovement {
public:
    virtual ~IMovement() = default;
    // Whether gravity is off (and horizontal intents are accepted in the air).
    virtual bool IsLockGravity() const = 0;
    virtual void SetIsLockGravity(bool value) = 0;
    // Sets the horizontal velocity intent from a body-local direction.
    virtual void MoveHorizontal(engine::Vector3 direction, float speed) = 0;
    // Sets the vertical speed from a direction's vertical part.
    virtual void MoveVertical(engine::Vector3 direction, float speed) = 0;
    // Applies gravity and moves the body once.
    virtual void MoveUpdate() = 0;
};

}  // namespace Vesk::Movement
