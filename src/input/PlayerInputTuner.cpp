/*
 * Follows the shared input type and places the matching device handler behind the proxy.
 * Initialize builds the proxy, subscribes ChangeInputHandler to the property and calls it once by
 * hand; later changes arrive through the subscription. The same switch also turns the touch object
 * on or off and sets the cursor.
 */
#include "input/PlayerInputTuner.h"

#include "input/MobilePlayerInputHandler.h"
#include "input/NewPlayerInputHandler.h"
#include "platform/core/Cursor.h"
#include "platform/core/TypeRegistry.h"

namespace Vesk::Input::PlayerInput {

ENGINE_REGISTER(Vesk::Input::PlayerInput::PlayerInputTuner);

namespace {

void LockCursor(bool locked) {
    engine::Cursor::SetLockState(locked ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
    engine::Cursor::SetVisible(!locked);
}

}  // namespace

void PlayerInputTuner::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("_mobilePlayerInputHandler", _mobilePlayerInputHandler);
}

void PlayerInputTuner::OnDestroy() {
    // The handle tests false once the property is destroyed, so the tuner and the property can be
    // torn down in either order.
    if (_currentInputType) _currentInputType->Unsubscribe(engine::Bind(this, &PlayerInputTuner::ChangeInputHandler));
    _currentInputType = {};
}

void PlayerInputTuner::Initialize(Utils::ReactiveProperty<InputType>& currentInputType, SensitiveData& sensitiveData) {
    // The proxy has to exist before the call at the end, because ChangeInputHandler returns early
    // without one.
    _proxyPlayerInputHandler = std::make_unique<ProxyPlayerInputHandler>(sensitiveData);
    _currentInputType = currentInputType;
    _currentInputType->Subscribe(engine::Bind(this, &PlayerInputTuner::ChangeInputHandler));
    // Applies the present value at once instead of waiting for the next change.
    ChangeInputHandler(_currentInputType->Value());
}

void PlayerInputTuner::SetIsLockInput(bool isLockInput) {
    if (_proxyPlayerInputHandler) _proxyPlayerInputHandler->SetLockInput(isLockInput);
}

void PlayerInputTuner::ChangeInputHandler(InputType inputType) {
    if (!_proxyPlayerInputHandler) return;
    MobilePlayerInputHandler* mobile = _mobilePlayerInputHandler.get();
    switch (inputType) {
        case InputType::Mobile:
            // If no touch handler is set, the proxy ignores the null and keeps the handler it had.
            _proxyPlayerInputHandler->SetPlayerInputHandler(mobile);
            if (mobile) mobile->gameObject()->SetActive(true);
            LockCursor(false);
            break;
        case InputType::KeyboardMouse:
        case InputType::Gamepad:
            _proxyPlayerInputHandler->SetPlayerInputHandler(GetCurrentInputHandler(inputType));
            if (mobile) mobile->gameObject()->SetActive(false);
            LockCursor(true);
            break;
        default:
            break;
    }
}

PlayerInputHandler* PlayerInputTuner::GetCurrentInputHandler(InputType inputType) {
    (void)inputType;  // one handler serves both desktop kinds
    NewPlayerInputHandler* handler = GetComponent<NewPlayerInputHandler>();
    // The component is added once and found again later, so going from KeyboardMouse to Gamepad
    // and back reuses it.
    if (!handler) handler = gameObject()->AddComponent<NewPlayerInputHandler>();
    if (_currentInputType) handler->Initialize(*_currentInputType);
    return handler;
}

}  // namespace Vesk::Input::PlayerInput
