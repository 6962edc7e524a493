#pragma once

#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "player/camera/ICameraModule.h"

namespace Vesk {
class Player;
class PlayerData;
}  // namespace Vesk
namespace Vesk::Input::PlayerInput {
class IPlayerInput;
}

namespace Vesk::Camera {

// Widens the camera's field of view while sprint is held (not on a ladder, landing or leaning).
class RunFovCameraEffect : public ICameraModule {
public:
    // Remembers the camera's present field of view as the resting one.
    RunFovCameraEffect(engine::Camera* camera, Input::PlayerInput::IPlayerInput* playerInput,
                       const PlayerData* playerData, Player* player);

    // Blends the field of view toward the running or the resting value.
    void Update() override;
    // Sprint held and the condition is none of Climb, Fell, Lean.
    bool IsIncreaseFOV() const;

    float InitialFov() const { return _initialFov; }

private:
    engine::Ref<engine::Camera> _camera;
    Input::PlayerInput::IPlayerInput* _playerInput;
    const PlayerData* _playerData;
    engine::Ref<Player> _player;
    float _initialFov = 0.0f;
    float _time = 0.0f;
};

}  // namespace Vesk::Camera
