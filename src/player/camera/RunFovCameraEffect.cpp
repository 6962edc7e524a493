/*
 * Moves a camera's field of view between a resting and a running value with a 0 to 1 timer that
 * rises while sprint counts and falls otherwise. The resting value is read once, in the
 * constructor, and each frame is computed from it, so rounding does not add up.
 */
#include "player/camera/RunFovCameraEffect.h"

#include "input/IPlayerInput.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "player/Player.h"
#include "player/PlayerData.h"

namespace Vesk::Camera {

RunFovCameraEffect::RunFovCameraEffect(engine::Camera* camera, Input::PlayerInput::IPlayerInput* playerInput,
                                       const PlayerData* playerData, Player* player)
    : _camera(camera), _playerInput(playerInput), _playerData(playerData), _player(player),
      _initialFov(camera ? camera->fieldOfView : 0.0f) {}

void RunFovCameraEffect::Update() {
    if (!_camera) return;
    float direction = IsIncreaseFOV() ? 1.0f : -1.0f;
    // A change of direction midway carries on from the present value without a jump. With a
    // resting view of 60, a running view of 75 and _time at 0.4, the result is 66.
    _time = engine::Mathf::Clamp01(_time + engine::Time::deltaTime() * _playerData->SpeedChangeFOV() * direction);
    _camera->fieldOfView = _initialFov + (_playerData->RunFOV() - _initialFov) * _time;
}

bool RunFovCameraEffect::IsIncreaseFOV() const {
    // The input, not the state: sprint refused for lack of stamina still widens the view.
    if (!_playerInput || !_playerInput->IsSprint() || !_player) return false;
    MoveConditions c = _player->CurrentMoveCondition();
    return c != MoveConditions::Climb && c != MoveConditions::Fell && c != MoveConditions::Lean;
}

}  // namespace Vesk::Camera
