#pragma once

#include <memory>

#include "player/states/PlayerGroundedState.h"

namespace Vesk::Camera {
class LeanCamera;
}

namespace Vesk {

class VeskCameraRotation;

// Leaning: walks at the lean speed while the lean camera module tilts the view sideways.
class VeskLean : public PlayerGroundedState {
public:
    // Creates the lean camera module and adds it to the camera's module list.
    VeskLean(Player* player, PlayerStateMachine* stateMachine, const PlayerData* playerData,
             VeskPlayerRotation* playerRotation, VeskCameraRotation* cameraRotation);
    ~VeskLean() override;

    void Enter() override;
    void Exit() override;
    void Update() override;

    // The lean camera module (shared with the camera's module list).
    Camera::LeanCamera* LeanCamera() const { return _leanCamera.get(); }

private:
    VeskCameraRotation* _cameraRotation;
    std::shared_ptr<Camera::LeanCamera> _leanCamera;
};

}  // namespace Vesk
