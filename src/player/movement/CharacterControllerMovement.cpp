#include "player/movement/CharacterControllerMovement.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "player/PlayerData.h"

namespace Vesk::Movement {

using engine::Vector3;

namespace {

Vector3 Normalised(Vector3 v) {
    float length = v.magnitude();
    return length > 0.00001f ? v / length : Vector3();
}

bool IsZero(Vector3 v) { return v.sqrMagnitude() < 1e-10f; }

}  // namespace

CharacterControllerMovement::CharacterControllerMovement(engine::Transform* player,
                                                         engine::CharacterController* characterController,
                                                         const PlayerData* playerData)
    : _characterController(characterController), _player(player), _playerData(playerData) {}

bool CharacterControllerMovement::IsGrounded() const {
    return _characterController && _characterController->isGrounded();
}

void CharacterControllerMovement::MoveHorizontal(Vector3 direction, float speed) {
    Vector3 d = Normalised(direction);
    // In the air the body keeps its take-off motion.
    if (!IsGrounded() && !_isLockGravity) return;
    _lastDirection = d;
    _lastSpeed = speed;
    // Normalised: any stick deflection moves at the full speed of the state.
    _moveDirection = _player->TransformDirection(Vector3(d.x, 0.0f, d.z)) * speed;
}

void CharacterControllerMovement::MoveVertical(Vector3 direction, float speed) {
    _verticalDirection = Normalised(direction).y * speed;
}

void CharacterControllerMovement::MoveUpdate() {
    if (!_characterController || !_player) return;
    float dt = engine::Time::deltaTime();
    GravityStep(dt);

    bool grounded = IsGrounded();
    if (_playerData->MoveInertia()) {
        if (grounded) {
            _moveDirection = Inertia(_moveDirection, dt);
        } else {
            _currentSpeed = 0.0f;
            _moveDirection = Vector3();
        }
    }
    Vector3 displacement;
    if (grounded || !_playerData->AirControl() || _isLockGravity) {
        displacement = {_moveDirection.x * dt, _verticalDirection * dt, _moveDirection.z * dt};
    } else {
        // Air control: the take-off direction turns with the body, at the take-off speed.
        Vector3 v = _player->TransformDirection(_lastDirection);
        displacement = {v.x * _lastSpeed * dt, _verticalDirection * dt, v.z * _lastSpeed * dt};
    }
    _characterController->Move(displacement);
}

void CharacterControllerMovement::GravityStep(float dt) {
    if (_isLockGravity) return;
    if (IsGrounded()) {
        // The first grounded step after a fall. A jump given in this very frame is an upward
        // speed and is kept, like any jump speed set on the ground.
        if (!_isGrounded && _verticalDirection <= 0.0f) _verticalDirection = -0.01f;
        _isGrounded = true;
    } else {
        _verticalDirection -= _playerData->Gravity() * dt;
        _isGrounded = false;
    }
}

Vector3 CharacterControllerMovement::Inertia(Vector3 move, float dt) {
    float target = 0.0f;
    float step = 0.0f;
    if (IsZero(move)) {
        step = _playerData->Deceleration() * dt;
    } else {
        _lastMoveDirection = move;
        target = 1.0f;
        step = _playerData->Acceleration() * dt;
    }
    _currentSpeed = engine::Mathf::MoveTowards(_currentSpeed, target, step);
    return _lastMoveDirection * _currentSpeed;
}

}  // namespace Vesk::Movement
