/*
 * Registers the tuning record as an asset type, tests requested locomotion flags against the
 * available ones, and hands its tuning values to a field visitor under fixed names.
 */
#include "player/PlayerData.h"

#include "platform/core/TypeRegistry.h"

namespace Vesk {

ENGINE_REGISTER(Vesk::PlayerData);

bool PlayerData::IsAvailableState(PlayerStates state) const {
    // Clears the available bits from the request and accepts if none remain: with Move and Jump
    // available (3), asking for Jump and Run (10) leaves 8, so false.
    return (state & ~_availablePlayerStates) == static_cast<PlayerStates>(0);
}

void PlayerData::Fields(engine::FieldVisitor& v) {
    engine::Asset::Fields(v);
    // The visitor sees these strings, not the member names; a value missing from the chains stays
    // invisible to it.
    v("AvailablePlayerStates", _availablePlayerStates)("RangeCameraRotationVertical", _rangeCameraRotationVertical)(
        "WalkSpeed", _walkSpeed)("Gravity", _gravity)("AirControl", _airControl)("MoveInertia", _moveInertia)(
        "Deceleration", _deceleration)("Acceleration", _acceleration);
    v("RunSpeed", _runSpeed)("IncreaseFOV", _increaseFOV)("RunFOV", _runFOV)("SpeedChangeFOV", _speedChangeFOV);
    v("JumpForce", _jumpForce)("JumpSFX", _jumpSFX)("UnderRayDistance", _underRayDistance);
    v("SitWalkSpeed", _sitWalkSpeed)("SitHeight", _sitHeight)("ChangeSitSpeed", _changeSitSpeed)(
        "RayDistance", _rayDistance)("SitSFX", _sitSFX);
    v("ClimbSpeed", _climbSpeed)("NormalizationSpeed", _normalizationSpeed)(
        "NormalizationRotateSpeed", _normalizationRotateSpeed)("RangeCameraRotation", _rangeCameraRotation)(
        "ClimbSFX", _climbSFX);
    v("LeanAngle", _leanAngle)("LeanOffsetPositionX", _leanOffsetPositionX)("LeanSpeed", _leanSpeed)(
        "LeanMoveSpeed", _leanMoveSpeed);
}

}  // namespace Vesk
