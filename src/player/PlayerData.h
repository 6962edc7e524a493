#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Asset.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "player/PlayerStates.h"

namespace Vesk {

// The controller's tuning record (asset "PlayerData"), shared read-only by all its parts.
class PlayerData : public engine::Asset {
public:
    // ---- Move ----
    PlayerStates AvailablePlayerStates() const { return _availablePlayerStates; }
    void SetAvailablePlayerStates(PlayerStates v) { _availablePlayerStates = v; }
    engine::Vector2 RangeCameraRotationVertical() const { return _rangeCameraRotationVertical; }
    void SetRangeCameraRotationVertical(engine::Vector2 v) { _rangeCameraRotationVertical = v; }
    float WalkSpeed() const { return _walkSpeed; }
    void SetWalkSpeed(float v) { _walkSpeed = v; }
    float Gravity() const { return _gravity; }
    void SetGravity(float v) { _gravity = v; }
    bool AirControl() const { return _airControl; }
    void SetAirControl(bool v) { _airControl = v; }
    bool MoveInertia() const { return _moveInertia; }
    void SetMoveInertia(bool v) { _moveInertia = v; }
    float Deceleration() const { return _deceleration; }
    void SetDeceleration(float v) { _deceleration = v; }
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float v) { _acceleration = v; }
    // ---- Run ----
    float RunSpeed() const { return _runSpeed; }
    void SetRunSpeed(float v) { _runSpeed = v; }
    bool IncreaseFOV() const { return _increaseFOV; }
    void SetIncreaseFOV(bool v) { _increaseFOV = v; }
    float RunFOV() const { return _runFOV; }
    void SetRunFOV(float v) { _runFOV = v; }
    float SpeedChangeFOV() const { return _speedChangeFOV; }
    void SetSpeedChangeFOV(float v) { _speedChangeFOV = v; }
    // ---- Jump ----
    float JumpForce() const { return _jumpForce; }
    void SetJumpForce(float v) { _jumpForce = v; }
    engine::AudioClip* JumpSFX() const { return _jumpSFX.get(); }
    void SetJumpSFX(engine::AudioClip* v) { _jumpSFX = v; }
    float UnderRayDistance() const { return _underRayDistance; }
    void SetUnderRayDistance(float v) { _underRayDistance = v; }
    // ---- Sit ----
    float SitWalkSpeed() const { return _sitWalkSpeed; }
    void SetSitWalkSpeed(float v) { _sitWalkSpeed = v; }
    float SitHeight() const { return _sitHeight; }
    void SetSitHeight(float v) { _sitHeight = v; }
    float ChangeSitSpeed() const { return _changeSitSpeed; }
    void SetChangeSitSpeed(float v) { _changeSitSpeed = v; }
    float RayDistance() const { return _rayDistance; }
    void SetRayDistance(float v) { _rayDistance = v; }
    engine::AudioClip* SitSFX() const { return _sitSFX.get(); }
    void SetSitSFX(engine::AudioClip* v) { _sitSFX = v; }
    // ---- Ladder ----
    float ClimbSpeed() const { return _climbSpeed; }
    void SetClimbSpeed(float v) { _climbSpeed = v; }
    float NormalizationSpeed() const { return _normalizationSpeed; }
    void SetNormalizationSpeed(float v) { _normalizationSpeed = v; }
    float NormalizationRotateSpeed() const { return _normalizationRotateSpeed; }
    void SetNormalizationRotateSpeed(float v) { _normalizationRotateSpeed = v; }
    engine::Vector2 RangeCameraRotation() const { return _rangeCameraRotation; }
    void SetRangeCameraRotation(engine::Vector2 v) { _rangeCameraRotation = v; }
    engine::AudioClip* ClimbSFX() const { return _climbSFX.get(); }
    void SetClimbSFX(engine::AudioClip* v) { _climbSFX = v; }
    // ---- Lean ----
    float LeanAngle() const { return _leanAngle; }
    void SetLeanAngle(float v) { _leanAngle = v; }
    float LeanOffsetPositionX() const { return _leanOffsetPositionX; }
    void SetLeanOffsetPositionX(float v) { _leanOffsetPositionX = v; }
    float LeanSpeed() const { return _leanSpeed; }
    void SetLeanSpeed(float v) { _leanSpeed = v; }
    float LeanMoveSpeed() const { return _leanMoveSpeed; }
    void SetLeanMoveSpeed(float v) { _leanMoveSpeed = v; }

    // True when every flag of `state` is available (an empty `state` is always available).
    bool IsAvailableState(PlayerStates state) const;

    void Fields(engine::FieldVisitor& v) override;

private:
    // Move
    PlayerStates _availablePlayerStates = PlayerStates::Move;         // which locomotion features exist
    engine::Vector2 _rangeCameraRotationVertical{-90.0f, 90.0f};      // camera pitch limits (min, max), degrees
    float _walkSpeed = 0.0f;                                          // walking speed, units/s
    float _gravity = 0.0f;                                            // downward acceleration while airborne, units/s2
    bool _airControl = false;                                         // airborne motion follows the body's turning
    bool _moveInertia = false;                                        // speed ramps up and down instead of switching
    float _deceleration = 4.0f;                                       // inertia factor falls to 0 at this rate, per s
    float _acceleration = 4.0f;                                       // inertia factor rises to 1 at this rate, per s
    // Run
    float _runSpeed = 0.0f;                                           // running speed, units/s
    bool _increaseFOV = false;                                        // widen the field of view while running
    float _runFOV = 65.0f;                                            // field of view at full run, degrees
    float _speedChangeFOV = 3.5f;                                     // rate of the field-of-view blend, per s
    // Jump
    float _jumpForce = 0.0f;                                          // upward speed given at take-off, units/s
    engine::Ref<engine::AudioClip> _jumpSFX;                          // played at take-off
    float _underRayDistance = 0.5f;                                   // ground probe below the capsule for jumping, units
    // Sit
    float _sitWalkSpeed = 0.0f;                                       // crouched walking speed, units/s
    float _sitHeight = 0.0f;                                          // capsule height when fully crouched, units
    float _changeSitSpeed = 0.0f;                                     // rate of the crouch height blend, per s
    float _rayDistance = 0.0f;                                        // headroom probe above the capsule, units
    engine::Ref<engine::AudioClip> _sitSFX;                           // played when crouching and standing up
    // Ladder
    float _climbSpeed = 0.0f;                                         // ladder climbing speed, units/s
    float _normalizationSpeed = 5.0f;                                 // rate of the slide onto the ladder line, per s
    float _normalizationRotateSpeed = 5.0f;                           // rate of the turn to face the ladder, per s
    engine::Vector2 _rangeCameraRotation{-60.0f, 60.0f};              // horizontal look offset limits on a ladder, degrees
    engine::Ref<engine::AudioClip> _climbSFX;                         // climbing sound
    // Lean
    float _leanAngle = 30.0f;                                         // camera roll at full lean, degrees
    float _leanOffsetPositionX = 0.3f;                                // sideways camera offset at full lean, units
    float _leanSpeed = 0.5f;                                          // rate of the lean blend, per s
    float _leanMoveSpeed = 2.0f;                                      // walking speed while leaning, units/s
};

}  // namespace Vesk
