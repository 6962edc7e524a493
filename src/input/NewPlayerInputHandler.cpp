/*
 * Turns keyboard, mouse and gamepad actions into the base handler's input. Awake creates and
 * enables an action set and binds a callback to each action it uses. A callback drops events from
 * a device that does not suit the current input type and passes on the rest. The type is read
 * afresh for each event, so switching devices needs no new subscription.
 */
#include "input/NewPlayerInputHandler.h"

#include "input/NewInputUtils.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/math/Mathf.h"

namespace Vesk::Input::PlayerInput {

ENGINE_REGISTER(Vesk::Input::PlayerInput::NewPlayerInputHandler);

using Utils::NewInputUtils;

void NewPlayerInputHandler::Awake() {
    _playerInputActions = std::make_unique<PlayerInputActions>();
    _playerInputActions->Enable();
    auto actions = _playerInputActions->Player();
    // Held inputs also listen to canceled, so letting go of a key or stick resets the value. Jump
    // and sit below act on the press alone.
    NewInputUtils::SubscribeStartEndAction(actions.Move(), engine::Bind(this, &NewPlayerInputHandler::OnMove));
    NewInputUtils::SubscribeStartEndAction(actions.Look(), engine::Bind(this, &NewPlayerInputHandler::OnLook));
    NewInputUtils::SubscribeStartEndAction(actions.Sprint(), engine::Bind(this, &NewPlayerInputHandler::OnSprint));
    NewInputUtils::SubscribeStartEndAction(actions.Lean(), engine::Bind(this, &NewPlayerInputHandler::OnLean));
    NewInputUtils::SubscribeStartAction(actions.Jump(), engine::Bind(this, &NewPlayerInputHandler::OnJump));
    NewInputUtils::SubscribeStartAction(actions.Sit(), engine::Bind(this, &NewPlayerInputHandler::OnSit));
    _subscribed = true;
}

// Subscriptions are made once, on creation; a disabled handler stays deaf even if enabled again.
void NewPlayerInputHandler::OnDisable() { Unsubscribe(); }

void NewPlayerInputHandler::OnDestroy() {
    // The listeners must go while the action set still exists, so this comes before the reset.
    Unsubscribe();
    _playerInputActions.reset();
}

bool NewPlayerInputHandler::IsGamepad() const { return _inputType && _inputType->Value() == InputType::Gamepad; }

// With a frame of 0.02 s, a stick look value of 300 times this factor is 6, so turning does not
// depend on the frame rate. A mouse delta of 6 stays 6.
float NewPlayerInputHandler::DeltaTimeMultiplier() { return IsGamepad() ? engine::Time::deltaTime() : 1.0f; }

bool NewPlayerInputHandler::IsRequireDevice(const CallbackContext& context) const {
    const engine::InputDevice* device = context.device();
    const bool isKeyboardMouse =
        device && (device == engine::Keyboard::current() || device == engine::Mouse::current());
    const bool wantsKeyboardMouse = _inputType && _inputType->Value() == InputType::KeyboardMouse;
    // Both sides must agree. Space pressed while the type is Gamepad gives true against false and
    // is dropped. Any other device, even a null one, passes when the type is Gamepad, Mobile or
    // not set yet.
    return isKeyboardMouse == wantsKeyboardMouse;
}

void NewPlayerInputHandler::OnMove(const CallbackContext& context) {
    if (!IsRequireDevice(context)) return;
    SetMoveInput(context.ReadValue<engine::Vector2>());
}

void NewPlayerInputHandler::OnLook(const CallbackContext& context) {
    if (!IsRequireDevice(context)) return;
    SetLookInput(context.ReadValue<engine::Vector2>());
}

void NewPlayerInputHandler::OnJump(const CallbackContext& context) {
    if (!IsRequireDevice(context)) return;
    SetJumpInput();
}

void NewPlayerInputHandler::OnSprint(const CallbackContext& context) {
    if (!IsRequireDevice(context)) return;
    // The same callback hears press and release: performed() is true for the first and false for
    // canceled, which ends the sprint.
    SetSprintInput(context.performed());
}

void NewPlayerInputHandler::OnSit(const CallbackContext& context) {
    if (!IsRequireDevice(context)) return;
    SetSitInput();
}

void NewPlayerInputHandler::OnLean(const CallbackContext& context) {
    if (!IsRequireDevice(context)) return;
    SetLeanDirection(context.ReadValue<float>());
}

void NewPlayerInputHandler::Unsubscribe() {
    // OnDestroy usually follows OnDisable, and the flag then ends the second call. The null test
    // covers a handler destroyed before Awake.
    if (!_subscribed || !_playerInputActions) return;
    _subscribed = false;
    auto actions = _playerInputActions->Player();
    NewInputUtils::UnsubscribeStartEndAction(actions.Move(), engine::Bind(this, &NewPlayerInputHandler::OnMove));
    NewInputUtils::UnsubscribeStartEndAction(actions.Look(), engine::Bind(this, &NewPlayerInputHandler::OnLook));
    NewInputUtils::UnsubscribeStartEndAction(actions.Sprint(), engine::Bind(this, &NewPlayerInputHandler::OnSprint));
    NewInputUtils::UnsubscribeStartEndAction(actions.Lean(), engine::Bind(this, &NewPlayerInputHandler::OnLean));
    NewInputUtils::UnsubscribeStartAction(actions.Jump(), engine::Bind(this, &NewPlayerInputHandler::OnJump));
    NewInputUtils::UnsubscribeStartAction(actions.Sit(), engine::Bind(this, &NewPlayerInputHandler::OnSit));
}

}  // namespace Vesk::Input::PlayerInput
