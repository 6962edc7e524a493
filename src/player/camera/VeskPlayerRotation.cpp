#include "player/camera/VeskPlayerRotation.h"

#include <cmath>

#include "input/IPlayerInput.h"
#include "input/SensitiveData.h"
#include "player/utils/RotateHelper.h"

namespace Vesk {

namespace {

// Past this many degrees the heading target is brought back by whole turns: the body faces the
// same way, and small look steps still count, which they stop doing at float precision far out.
constexpr float kHeadingWrap = 360.0f * 100.0f;

}  // namespace

VeskPlayerRotation::VeskPlayerRotation(engine::Transform* playerTransform, Input::PlayerInput::IPlayerInput* playerInput,
                                       Input::SensitiveData* sensitiveData)
    : LookDirection(playerTransform->eulerAngles().y), _playerInput(playerInput), _sensitiveData(sensitiveData),
      _playerTransform(playerTransform) {}

void VeskPlayerRotation::UpdatePlayerRotation() {
    if (!_playerTransform) return;
    const float step = _playerInput->CalculatedHorizontalLookDirection();
    // A step that overflowed (a huge mouse delta times the sensitivity) turns nothing.
    if (std::isfinite(step)) SetRotation(LookDirection + step);
    // The heading is the body's heading in the world (it starts from it): a rig placed under a
    // turned parent keeps facing the way it was placed.
    engine::Transform* body = _playerTransform.get();
    body->SetRotation(Utils::RotateHelper::SmoothRotateHorizontal(body->rotation(), _sensitiveData->RotateSpeedSmoothHorizontal(),
                                                                  LookDirection, 0.0f));
}

void VeskPlayerRotation::SetRotation(float value) {
    if (!std::isfinite(value)) return;
    LookDirection = std::fabs(value) >= kHeadingWrap ? std::fmod(value, 360.0f) : value;
}

}  // namespace Vesk
