#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "player/camera/CameraModuleManager.h"

namespace Vesk::Input {
class SensitiveData;
}
namespace Vesk::Input::PlayerInput {
class IPlayerInput;
class PlayerInputTuner;
}

namespace Vesk {

class Player;
class PlayerData;

// The camera holder's pitch, toward a target that vertical look input moves, and the camera
// modules (lean, running field of view) that run before it every frame.
class VeskCameraRotation : public engine::Behaviour {
public:
    // Runs the camera modules, then tilts the holder toward the pitch target.
    void Update() override;

    // Reads the tuner's proxy from now on and builds the module list.
    void Initialize(Input::PlayerInput::PlayerInputTuner* playerInputTuner, Input::SensitiveData* sensitiveData,
                    const PlayerData* playerData, Player* player);
    // Takes the input, sensitivities and data, and builds the module list.
    void Initialize(Input::PlayerInput::IPlayerInput* playerInput, Input::SensitiveData* sensitiveData,
                    const PlayerData* playerData, Player* player);
    // Sets the pitch target, clamped to the data's vertical range.
    void SetRotation(float angle);

    // The module list (null before Initialize).
    Camera::CameraModuleManager* CameraModuleManager() const { return _cameraModuleManager.get(); }
    // Pitch target, degrees (positive looks down).
    float LookDirection() const { return _lookDirection; }

    // The tuner that owns the input; once it is destroyed the view stops reading the input.
    void SetInputOwner(Input::PlayerInput::PlayerInputTuner* tuner);

private:
    float _lookDirection = 0.0f;
    Input::PlayerInput::IPlayerInput* _playerInput = nullptr;
    engine::Ref<Input::PlayerInput::PlayerInputTuner> _inputTuner;   // owner of _playerInput, when it has one
    bool _tunedInput = false;
    Input::SensitiveData* _sensitiveData = nullptr;
    const PlayerData* _playerData = nullptr;
    std::unique_ptr<Camera::CameraModuleManager> _cameraModuleManager;
};

}  // namespace Vesk
