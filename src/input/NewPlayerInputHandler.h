#pragma once

#include <memory>

#include "input/InputType.h"
#include "input/PlayerInputActions.h"
#include "input/PlayerInputHandler.h"
#include "input/ReactiveHandle.h"
#include "utils/ReactiveProperty.h"

namespace Vesk::Input::PlayerInput {

// Keyboard, mouse and gamepad handler, fed by the action map "Player". One handler serves both
// desktop kinds: its device filter and time factor follow the shared current input type.
class NewPlayerInputHandler : public PlayerInputHandler {
public:
    using CallbackContext = engine::InputAction::CallbackContext;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Stores the shared current input type (not owned).
    void Initialize(Utils::ReactiveProperty<InputType>& inputType) { _inputType = inputType; }
    // True while the current type is Gamepad.
    bool IsGamepad() const;
    // Frame time for the gamepad (stick look is a rate); 1 for the mouse (its delta is per frame).
    float DeltaTimeMultiplier() override;

    // Whether an event comes from the kind of device the current type expects.
    bool IsRequireDevice(const CallbackContext& context) const;

    void OnMove(const CallbackContext& context);
    void OnLook(const CallbackContext& context);
    void OnJump(const CallbackContext& context);
    void OnSprint(const CallbackContext& context);
    void OnSit(const CallbackContext& context);
    void OnLean(const CallbackContext& context);

    // The handler's own action set (null before Awake).
    PlayerInputActions* playerInputActions() const { return _playerInputActions.get(); }

private:
    void Unsubscribe();

    std::unique_ptr<PlayerInputActions> _playerInputActions;
    Utils::ReactiveHandle<InputType> _inputType;
    bool _subscribed = false;
};

}  // namespace Vesk::Input::PlayerInput
