/*
 * Shifts and rolls the camera holder by one shared blend value. SetLeanDirection stores the wish,
 * Update asks CanLean whether that side is clear, and Lean moves the blend and poses the holder. A
 * blocked side raises _isZeroLean, which keeps the target at 0 until the holder is nearly upright.
 */
#include "player/camera/LeanCamera.h"

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "player/PlayerData.h"
#include "player/utils/CharacterControllerExtensions.h"

namespace Vesk::Camera {

using engine::Mathf;

LeanCamera::LeanCamera(engine::Transform* cameraTransform, const PlayerData* playerData,
                       engine::CharacterController* characterController)
    : _characterController(characterController), _playerData(playerData), _cameraTransform(cameraTransform) {}

void LeanCamera::SetLeanDirection(float leanDirection) {
    leanDirection = Mathf::Clamp(leanDirection, -1.0f, 1.0f);
    // An unchanged wish must not reset _time, or a call every frame would hold the blend factor at
    // a single frame's worth.
    if (leanDirection == _leanDirection) return;
    _leanDirection = leanDirection;
    _time = 0.0f;
}

void LeanCamera::Update() {
    if (!_cameraTransform) return;
    // A side that clears while the holder is returning still gives 0 here, so it comes upright
    // before leaning out again.
    float wanted = CanLean() && !_isZeroLean ? _leanDirection : 0.0f;
    Lean(wanted);
    // Back within reach of upright: the lean may be tried again.
    if (_isZeroLean && Mathf::Abs(_blendLeanDirection) < 0.01f) {
        // If the wall is still there, the next CanLean call raises the flag again.
        _isZeroLean = false;
        _time = 0.0f;
    }
}

bool LeanCamera::CanLean() {
    if (_leanDirection == 0.0f || !_characterController) return false;
    engine::CharacterController* controller = _characterController.get();
    engine::Vector3 top = Utils::CharacterControllerExtensions::GetTopPosition(*controller);
    engine::Vector3 side = controller->transform()->TransformDirection({_leanDirection, 0.0f, 0.0f});
    if (!engine::Physics::Raycast(top, side, _playerData->LeanOffsetPositionX() + RayAdditionalDistance)) return true;
    // Only the first blocked frame restarts the timer, so the way back can speed up and finish.
    if (!_isZeroLean) {
        _time = 0.0f;
        _isZeroLean = true;
    }
    return false;
}

void LeanCamera::Lean(float leanDirection) {
    // With a lean speed of 2 and frames of 0.1 s the factors are 0.2, 0.4, 0.6 and so on: a blend
    // from 0 toward 1 goes 0.2, 0.52, 0.808 and reaches 1 on the fifth frame.
    _time += engine::Time::deltaTime() * _playerData->LeanSpeed();
    // Restarting _time at each change makes the blend ease out and land exactly at 1.
    _blendLeanDirection = Mathf::Lerp(_blendLeanDirection, leanDirection, Mathf::Clamp01(_time));
    engine::Transform* holder = _cameraTransform.get();
    engine::Vector3 position = holder->localPosition();
    holder->SetLocalPosition({_blendLeanDirection * _playerData->LeanOffsetPositionX(), position.y, position.z});
    engine::Vector3 euler = holder->localEulerAngles();
    holder->SetLocalRotation(engine::Quaternion::Euler(euler.x, euler.y, -_blendLeanDirection * _playerData->LeanAngle()));
}

}  // namespace Vesk::Camera
