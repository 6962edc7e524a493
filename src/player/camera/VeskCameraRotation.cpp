/*
 * Turns vertical look input into a clamped pitch target and smooths the camera holder toward it.
 * Update does nothing until one of the Initialize overloads has supplied the input and data. The
 * modules pose the holder first, and the pitch is then worked out from the rotation they left.
 */
#include "player/camera/VeskCameraRotation.h"

#include <cmath>

#include "input/IPlayerInput.h"
#include "input/PlayerInputTuner.h"
#include "input/SensitiveData.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "player/PlayerData.h"
#include "player/utils/RotateHelper.h"

namespace Vesk {

ENGINE_REGISTER(Vesk::VeskCameraRotation);

void VeskCameraRotation::Update() {
    if (!_playerInput || !_playerData) return;
    // Input taken away for good (its tuner destroyed): the view holds still.
    if (_tunedInput && !_inputTuner) return;
    if (_cameraModuleManager) _cameraModuleManager->Update();
    engine::Vector2 range = _playerData->RangeCameraRotationVertical();
    // An overflowed step still reaches the limit it points at; one that is not a number tilts nothing.
    const float step = _playerInput->CalculatedVerticalLookDirection();
    // Clamping the stored target leaves no excess to undo: with a range of -80 to 80, 70 plus a
    // step of 30 stores 80, and a following step of -5 gives 75 at once.
    if (!std::isnan(step)) _lookDirection = engine::Mathf::Clamp(_lookDirection + step, range.x, range.y);
    // Heading held at 0; the roll the lean module set stays.
    transform()->SetLocalRotation(Utils::RotateHelper::SmoothRotateVertical(
        transform()->localRotation(), _sensitiveData->RotateSpeedSmoothVertical(), _lookDirection, 0.0f));
}

void VeskCameraRotation::Initialize(Input::PlayerInput::PlayerInputTuner* playerInputTuner,
                                    Input::SensitiveData* sensitiveData, const PlayerData* playerData, Player* player) {
    // A null tuner gives a null input, which makes Update return at its first check.
    Initialize(playerInputTuner ? playerInputTuner->CurrentPlayerInputHandler() : nullptr, sensitiveData, playerData,
               player);
    SetInputOwner(playerInputTuner);
}

void VeskCameraRotation::Initialize(Input::PlayerInput::IPlayerInput* playerInput, Input::SensitiveData* sensitiveData,
                                    const PlayerData* playerData, Player* player) {
    _playerInput = playerInput;
    _sensitiveData = sensitiveData;
    _playerData = playerData;
    // Initializing again replaces the whole list, so modules added to the earlier one are dropped.
    // The manager's constructor reads playerData, which therefore must not be null.
    _cameraModuleManager = std::make_unique<Camera::CameraModuleManager>(transform(), playerData, player);
}

void VeskCameraRotation::SetRotation(float angle) {
    // Before Initialize there is no range to clamp to, so the call is ignored.
    if (!_playerData || std::isnan(angle)) return;
    engine::Vector2 range = _playerData->RangeCameraRotationVertical();
    _lookDirection = engine::Mathf::Clamp(angle, range.x, range.y);
}

void VeskCameraRotation::SetInputOwner(Input::PlayerInput::PlayerInputTuner* tuner) {
    _inputTuner = tuner;
    // The reference alone cannot tell a destroyed tuner from one that was never set; this flag
    // does, so input given without a tuner keeps working.
    _tunedInput = tuner != nullptr;
}

}  // namespace Vesk
