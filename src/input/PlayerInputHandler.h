#pragma once

#include "input/IPlayerInput.h"
#include "input/SensitiveData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/math/Vector2.h"

namespace Vesk::Input::PlayerInput {

// Base of the device handlers: stores what the input source reports and scales look input by
// the shared sensitivity and the device's time factor.
class PlayerInputHandler : public engine::Behaviour, public IPlayerInput {
public:
    engine::Event<> OnJumpAction;  // jump pressed
    engine::Event<> OnSitAction;   // sit pressed

    float CalculatedHorizontalLookDirection() override;
    float CalculatedVerticalLookDirection() override;
    float LeanDirection() override { return _leanDirection; }
    bool IsSprint() override { return _isSprint; }
    engine::Vector2 MoveDirection() override { return _moveDirection; }
    void SubscribeOnJumpAction(engine::Delegate<> action) override { OnJumpAction += std::move(action); }
    void UnsubscribeOnJumpAction(const engine::Delegate<>& action) override { OnJumpAction -= action; }
    void SubscribeOnSitAction(engine::Delegate<> action) override { OnSitAction += std::move(action); }
    void UnsubscribeOnSitAction(const engine::Delegate<>& action) override { OnSitAction -= action; }
    // Seconds of the frame by default; devices whose input is already per frame override it.
    virtual float DeltaTimeMultiplier();

    // Stores the shared sensitivity record (not owned).
    void Initialization(SensitiveData& sensitiveData) { _sensitiveData = &sensitiveData; }
    // The raw look input of the device, before scaling.
    engine::Vector2 lookDirection() const { return _lookDirection; }

    // Setters the input sources call.
    void SetMoveInput(engine::Vector2 moveDirection) { _moveDirection = moveDirection; }
    void SetLookInput(engine::Vector2 lookDirection) { _lookDirection = lookDirection; }
    void SetSprintInput(bool isSprint) { _isSprint = isSprint; }
    // Clamps to -1..1.
    void SetLeanDirection(float leanDirection);
    // Raises OnJumpAction.
    void SetJumpInput() { OnJumpAction.Invoke(); }
    // Raises OnSitAction.
    void SetSitInput() { OnSitAction.Invoke(); }

protected:
    engine::Vector2 _lookDirection;            // raw look input of the device
    SensitiveData* _sensitiveData = nullptr;   // shared record; the proxy hands it over
    float _leanDirection = 0.0f;
    bool _isSprint = false;
    engine::Vector2 _moveDirection;

private:
    float Sensitivity() const;
};

}  // namespace Vesk::Input::PlayerInput
