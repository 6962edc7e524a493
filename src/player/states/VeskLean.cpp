/*
 * Moves the body at the lean speed while the lean input is non-zero and passes that input to a
 * camera module. The constructor creates the module and hands it to the camera's module manager
 * once; after that the state only steers it, through the pointer it shares.
 */
#include "player/states/VeskLean.h"

#include "input/IPlayerInput.h"
#include "platform/math/Mathf.h"
#include "player/Player.h"
#include "player/camera/CameraModuleManager.h"
#include "player/camera/LeanCamera.h"
#include "player/camera/VeskCameraRotation.h"
#include "player/movement/IMovement.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskMovement.h"

namespace Vesk {

VeskLean::VeskLean(Player* player, PlayerStateMachine* stateMachine, const PlayerData* playerData,
                   VeskPlayerRotation* playerRotation, VeskCameraRotation* cameraRotation)
    : PlayerGroundedState(player, stateMachine, playerData, playerRotation), _cameraRotation(cameraRotation) {
    engine::Transform* holder = cameraRotation ? cameraRotation->transform() : nullptr;
    // Made even without a camera, with a null holder, so Update and Exit can use the module
    // without a null check.
    _leanCamera = std::make_shared<Camera::LeanCamera>(holder, playerData, player->CharacterController());
    if (cameraRotation && cameraRotation->CameraModuleManager())
        cameraRotation->CameraModuleManager()->AddModule(_leanCamera);
}

VeskLean::~VeskLean() = default;

void VeskLean::Enter() {
    PlayerGroundedState::Enter();
    player->ChangeMoveCondition(MoveConditions::Lean);
}

void VeskLean::Exit() {
    PlayerGroundedState::Exit();
    // Brings the lean back to 0 however the state is left, including by a sit event while the lean
    // input is still held.
    _leanCamera->SetLeanDirection(0.0f);
}

void VeskLean::Update() {
    PlayerGroundedState::Update();
    Input::PlayerInput::IPlayerInput* input = player->Input();
    float lean = input->LeanDirection();
    if (lean == 0.0f) stateMachine->ChangeState(stateMachine->MovementState());
    // An input of 1.7 counts as a full lean of 1, while 0.4 passes through as a partial lean.
    _leanCamera->SetLeanDirection(engine::Mathf::Clamp(lean, -1.0f, 1.0f));
    engine::Vector2 move = input->MoveDirection();
    player->Movement()->MoveHorizontal({move.x, 0.0f, move.y}, playerData->LeanMoveSpeed());
}

}  // namespace Vesk
