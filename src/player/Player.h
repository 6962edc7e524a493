#pragma once

#include <memory>

#include "input/IPlayerFeatures.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/physics/CharacterController.h"
#include "player/MoveConditions.h"
#include "player/PlayerData.h"

namespace Vesk::Input {
class SensitiveData;
}
namespace Vesk::Input::PlayerInput {
class IPlayerInput;
class PlayerInputTuner;
}
namespace Vesk::Movement {
class IMovement;
}

namespace Vesk {

class PlayerStateMachine;
class VeskCameraRotation;
class VeskPlayerRotation;

// The first-person body: owns the movement module, the body rotation and the locomotion
// state machine, drives them every frame and publishes the movement condition.
class Player : public engine::Behaviour, public Input::IPlayerFeatures {
public:
    engine::Ref<PlayerData> playerData;                  // the tuning record
    engine::Ref<VeskCameraRotation> cameraRotation;      // the camera holder's pitch control

    Player();
    ~Player() override;
    void Fields(engine::FieldVisitor& v) override;

    // Runs the current state, then moves the capsule once.
    void Update() override;
    // Leaves the input proxy's events.
    void OnDestroy() override;

    // Assembles the controller around the tuner's input proxy; called once by the bootstrap.
    void Initialize(Input::PlayerInput::PlayerInputTuner* playerInputTuner, Input::SensitiveData* sensitiveData);
    // Assembles the controller around any input source (tools and tests without a tuner).
    void Initialize(Input::PlayerInput::IPlayerInput* input, Input::SensitiveData* sensitiveData);

    // Stores a new movement condition and raises OnMoveCondition; the same value does nothing.
    void ChangeMoveCondition(MoveConditions newMoveCondition);
    // Sets the body's target heading, degrees about the vertical axis (world).
    void SetRotation(float angle);
    // Teleports the body; no collision sweep, speeds kept.
    void SetPosition(engine::Vector3 position);

    // The input the controller reads (the tuner's proxy in a level).
    Input::PlayerInput::IPlayerInput* Input() const { return _input; }
    // The input tuner (null when assembled around another input source).
    Input::PlayerInput::PlayerInputTuner* InputTuner() const;
    MoveConditions CurrentMoveCondition() const { return _currentMoveCondition; }
    void SetCurrentMoveCondition(MoveConditions condition) { _currentMoveCondition = condition; }
    PlayerStateMachine* StateMachine() const { return _stateMachine.get(); }
    Movement::IMovement* Movement() const { return _movement.get(); }
    VeskPlayerRotation* playerRotation() const { return _playerRotation.get(); }
    engine::CharacterController* CharacterController() const { return _characterController.get(); }
    void SetCharacterController(engine::CharacterController* c) { _characterController = c; }
    engine::AudioSource* AudioSource() const { return _audioSource.get(); }
    void SetAudioSource(engine::AudioSource* a) { _audioSource = a; }
    Input::SensitiveData* SensitiveData() const { return _sensitiveData; }
    void SetSensitiveData(Input::SensitiveData* s) { _sensitiveData = s; }
    // Whether Initialize has run.
    bool initialized() const { return _stateMachine != nullptr; }

    // The features the on-screen controls show buttons for: the state machine's filled slots.
    bool HasSitState() const override;
    bool HasJumpState() const override;
    bool HasRunState() const override;
    bool HasLeanState() const override;
    bool CanRun() const override;
    bool IsClimbing() const override;

    // Raised with the new value when the movement condition changes.
    engine::Event<MoveConditions> OnMoveCondition;

private:
    // Whether the tuner that owns the input source still exists.
    bool InputAlive() const;

    Input::PlayerInput::IPlayerInput* _input = nullptr;
    engine::Ref<Input::PlayerInput::PlayerInputTuner> _inputTuner;
    bool _tunedInput = false;   // the input belongs to _inputTuner and goes with it
    Input::SensitiveData* _sensitiveData = nullptr;
    engine::Ref<engine::CharacterController> _characterController;
    engine::Ref<engine::AudioSource> _audioSource;
    MoveConditions _currentMoveCondition = MoveConditions::Idle;
    std::unique_ptr<VeskPlayerRotation> _playerRotation;
    std::unique_ptr<Movement::IMovement> _movement;
    std::unique_ptr<PlayerStateMachine> _stateMachine;
};

}  // namespace Vesk
