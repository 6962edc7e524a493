/*
 * Stores the velocities that the states ask for and turns them into one controller move.
 * MoveHorizontal and MoveVertical only set fields; MoveUpdate applies gravity, then inertia or air
 * control, and multiplies by the frame time, so an intent counts in a frame only if it is set
 * before MoveUpdate.
 */
#pragma once

#include "platform/core/Ref.h"
#include "platform/physics/CharacterController.h"
#include "player/movement/IMovement.h"

namespace Vesk {
class PlayerData;
}

namespace Vesk::Movement {

// The body's velocity, gravity, inertia and air control; moves the capsule once per frame.
class CharacterControllerMovement : public IMovement {
public:
    CharacterControllerMovement(engine::Transform* player, engine::CharacterController* characterController,
                                const PlayerData* playerData);

    bool IsLockGravity() const override { return _isLockGravity; }
    void SetIsLockGravity(bool value) override { _isLockGravity = value; }
    void MoveHorizontal(engine::Vector3 direction, float speed) override;
    void MoveVertical(engine::Vector3 direction, float speed) override;
    void MoveUpdate() override;

    // Vertical speed, units/s (up positive).
    float VerticalSpeed() const { return _verticalDirection; }
    // Horizontal velocity intent, units/s, world.
    engine::Vector3 MoveDirection() const { return _moveDirection; }
    // Inertia speed factor 0..1.
    float CurrentSpeed() const { return _currentSpeed; }

private:
    bool IsGrounded() const;
    void GravityStep(float dt);
    engine::Vector3 Inertia(engine::Vector3 move, float dt);

    engine::Ref<engine::CharacterController> _characterController;
    engine::Ref<engine::Transform> _player;
    engine::Vector3 _moveDirection;
    const PlayerData* _playerData;
    // Grounded flag of the last gravity step. IsGrounded() asks the controller now, and the
    // difference between the two marks the landing.
    bool _isGrounded = false;
    float _verticalDirection = 0.0f;
    // Last non-zero move, kept so the body can glide on in that direction while _currentSpeed
    // falls to 0.
    engine::Vector3 _lastMoveDirection;
    engine::Vector3 _lastDirection;
    float _lastSpeed = 0.0f;
    float _currentSpeed = 0.0f;
    bool _isLockGravity = false;
};

}  // namespace Vesk::Movement
