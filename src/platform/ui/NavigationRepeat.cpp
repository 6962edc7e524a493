#include "platform/ui/NavigationRepeat.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace engine {

namespace {

// The stronger axis wins; a diagonal exactly between them counts as vertical.
MoveDirection DirectionOf(Vector2 move, float deadzone) {
    if (move.sqrMagnitude() < deadzone * deadzone) return MoveDirection::None;
    if (std::fabs(move.x) > std::fabs(move.y)) return move.x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    return move.y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

}  // namespace

MoveDirection NavigationRepeat::Update(Vector2 move, float deltaTime) {
    const MoveDirection direction = DirectionOf(move, moveDeadzone);
    if (direction != _held) {
        _held = direction;
        _heldFor = 0.0f;
        _nextStepAt = repeatDelay;
        return direction;
    }
    if (direction == MoveDirection::None) return MoveDirection::None;
    _heldFor += deltaTime;
    if (_heldFor < _nextStepAt) return MoveDirection::None;
    // A long frame still gives one step; the next waits a whole repeat from here.
    _nextStepAt = _heldFor + repeatRate;
    return direction;
}

void NavigationRepeat::Reset() {
    _held = MoveDirection::None;
    _heldFor = 0.0f;
    _nextStepAt = 0.0f;
}

}  // namespace engine
