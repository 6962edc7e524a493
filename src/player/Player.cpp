/*
 * Builds the player's rotation, movement and state machine in Initialize, then lets the current
 * state and one capsule move run on each Update. Until Initialize succeeds there is no state
 * machine, and both Update and the state queries allow for that. The input's tuner is tracked so
 * that its destruction can be noticed.
 */
#include "player/Player.h"

#include "input/PlayerInputTuner.h"
#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"
#include "player/camera/VeskCameraRotation.h"
#include "player/camera/VeskPlayerRotation.h"
#include "player/movement/CharacterControllerMovement.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/PlayerState.h"
#include "player/states/VeskLadderMovement.h"
#include "player/states/VeskRun.h"
#include "player/utils/CharacterControllerExtensions.h"

namespace Vesk {

ENGINE_REGISTER(Vesk::Player);

Player::Player() = default;
Player::~Player() = default;

void Player::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("playerData", playerData)("cameraRotation", cameraRotation);
}

void Player::Update() {
    // Initialize creates the state machine last, so its presence means that _movement exists too.
    if (!_stateMachine) return;
    // Input taken away for good (its tuner destroyed, as at a chapter's end): the body stands.
    if (_tunedInput && !_inputTuner) return;
    // The state records this frame's intents; the movement module then moves the capsule once.
    _stateMachine->CurrentState()->Update();
    _movement->MoveUpdate();
}

void Player::OnDestroy() {
    // Leave the proxy's events, unless it went first with its tuner (the end of a scene).
    if (_stateMachine && InputAlive()) _stateMachine->UnsubscribeInput(_input);
}

void Player::Initialize(Input::PlayerInput::PlayerInputTuner* playerInputTuner, Input::SensitiveData* sensitiveData) {
    _inputTuner = playerInputTuner;
    // Remembers that there was a tuner. An empty _inputTuner then means it was destroyed, while a
    // player given its input directly never had one and keeps updating.
    _tunedInput = playerInputTuner != nullptr;
    Initialize(playerInputTuner ? playerInputTuner->CurrentPlayerInputHandler() : nullptr, sensitiveData);
    if (cameraRotation) cameraRotation->SetInputOwner(playerInputTuner);
}

void Player::Initialize(Input::PlayerInput::IPlayerInput* input, Input::SensitiveData* sensitiveData) {
    _input = input;
    _sensitiveData = sensitiveData;
    _characterController = GetComponent<engine::CharacterController>();
    _audioSource = GetComponent<engine::AudioSource>();
    PlayerData* data = playerData.get();
    // Returns before any part is built, so after a failed first call Update does nothing.
    if (!data || !input || !sensitiveData || !_characterController) {
        engine::Debug::LogError("Player '" + gameObject()->name() +
                                "' needs its data, an input, a sensitivity record and a character controller");
        return;
    }
    // The camera's module list must exist before the lean state adds its module to it.
    if (cameraRotation) cameraRotation->Initialize(input, sensitiveData, data, this);
    _playerRotation = std::make_unique<VeskPlayerRotation>(transform(), input, sensitiveData);
    _movement = std::make_unique<Movement::CharacterControllerMovement>(transform(), _characterController.get(), data);
    // Takes a bare pointer to the rotation module, which therefore has to be built first.
    _stateMachine = std::make_unique<PlayerStateMachine>(this, data, cameraRotation.get(), _playerRotation.get());
}

Input::PlayerInput::PlayerInputTuner* Player::InputTuner() const { return _inputTuner.get(); }

// An input handed over without a tuner also gives false.
bool Player::InputAlive() const { return _input && _inputTuner; }

void Player::ChangeMoveCondition(MoveConditions newMoveCondition) {
    if (newMoveCondition == _currentMoveCondition) return;
    // Stored before the event goes out, so a listener that asks for the condition gets the new
    // one. From Idle, the calls Walk, Walk, Run raise two events.
    _currentMoveCondition = newMoveCondition;
    OnMoveCondition.Invoke(newMoveCondition);
}

void Player::SetRotation(float angle) {
    if (_playerRotation) _playerRotation->SetRotation(angle);
}

// Has no effect until Initialize has found the character controller.
void Player::SetPosition(engine::Vector3 position) {
    if (_characterController) Utils::CharacterControllerExtensions::Transfer(*_characterController, position);
}

bool Player::HasSitState() const { return _stateMachine && _stateMachine->SitState(); }

bool Player::HasJumpState() const { return _stateMachine && _stateMachine->JumpState(); }

bool Player::HasRunState() const { return _stateMachine && _stateMachine->RunState(); }

bool Player::HasLeanState() const { return _stateMachine && _stateMachine->LeanState(); }

bool Player::CanRun() const {
    VeskRun* run = _stateMachine ? _stateMachine->RunState() : nullptr;
    return run && run->IsChanged();
}

bool Player::IsClimbing() const {
    PlayerState* ladder = _stateMachine ? _stateMachine->LadderMovementState() : nullptr;
    // Without the test for null, a missing ladder state would match a missing current state and
    // count as climbing.
    return ladder && _stateMachine->CurrentState() == ladder;
}

}  // namespace Vesk
