#include "player/camera/VeskPlayerRotation.h"

#include "input/IPlayerInput.h"
#include "input/SensitiveData.h"
#include "player/utils/RotateHelper.h"

namespace Vesk {

VeskPlayerRotation::VeskPlayerRotation(engine::Transform* playerTransform, Input::PlayerInput::IPlayerInput* playerInput,
                                       Input::SensitiveData* sensitiveData)
    : LookDirection(playerTransform->eulerAngles().y), _playerInput(playerInput), _sensitiveData(sensitiveData),
      _playerTransform(playerTransform) {}

void VeskPlayerRotation::UpdatePlayerRotation() {
    if (!_playerTransform) return;
    LookDirection += _playerInput->CalculatedHorizontalLookDirection();
    engine::Transform* body = _playerTransform.get();
    body->SetLocalRotation(Utils::RotateHelper::SmoothRotateHorizontal(
        body->localRotation(), _sensitiveData->RotateSpeedSmoothHorizontal(), LookDirection, 0.0f));
}

}  // namespace Vesk
