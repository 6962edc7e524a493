#pragma once

#include "platform/math/Vector2.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

// Turns a held direction (a stick, a d-pad) into single navigation steps: one when it is pushed,
// then, while it is held the same way, one after `repeatDelay` and one every `repeatRate`.
class NavigationRepeat {
public:
    float moveDeadzone = 0.6f;  // deflection below which nothing is pushed
    float repeatDelay = 0.5f;   // seconds held before the first repeat
    float repeatRate = 0.1f;    // seconds between repeats after that

    // The step of this frame (None for none) for the direction held now, `deltaTime` after the last call.
    MoveDirection Update(Vector2 move, float deltaTime);
    // Forgets what was held, so the next push steps at once.
    void Reset();

private:
    MoveDirection _held = MoveDirection::None;
    float _heldFor = 0.0f;
    float _nextStepAt = 0.0f;
};

}  // namespace engine
