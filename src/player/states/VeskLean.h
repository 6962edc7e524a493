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

    // Listens to the sit event and announces Lean.
    void Enter() override;
    // Stops listening and lets the camera come back upright.
    void Exit() override;
    // Passes the lean on to the camera module and walks at the lean speed; back to walking on release.
    void Update() override;

    // The lean camera module (shared with the camera's module list).
    Camera::LeanCamera* LeanCamera() const { return _leanCamera.get(); }

private:
    VeskCameraRotation* _cameraRotation;
    std::shared_ptr<Camera::LeanCamera> _leanCamera;
};

}  // namespace Vesk
