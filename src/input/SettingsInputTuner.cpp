/*
 * Keeps one settings proxy in place and swaps the handler behind it whenever the input type
 * changes, so whoever listens to the proxy never has to reconnect. Initialize stores the type
 * handle and the panel, subscribes, and builds the first handler; later changes arrive through
 * OnInputChanged. OnDestroy ends the subscription before it disposes the proxy, so a type change
 * cannot reach a disposed proxy.
 */
#include "input/SettingsInputTuner.h"

#include "input/GamepadSettingsInputHandler.h"
#include "input/MobileSettingsInputHandler.h"
#include "input/NewSettingsInputHandler.h"
#include "platform/core/TypeRegistry.h"

namespace Vesk::Input::SettingsInput {

ENGINE_REGISTER(Vesk::Input::SettingsInput::SettingsInputTuner);

void SettingsInputTuner::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("firstSelectedObjectInSettings", firstSelectedObjectInSettings)("mobileSettingsInputHandler",
                                                                      mobileSettingsInputHandler);
}

void SettingsInputTuner::OnDestroy() {
    // Must name the same object and method as the Subscribe call in Initialize; change the two
    // together.
    if (_currentInputType) _currentInputType->Unsubscribe(engine::Bind(this, &SettingsInputTuner::OnInputChanged));
    _currentInputType = {};
    _proxySettingsInputHandler.Dispose();
}

void SettingsInputTuner::Initialize(Utils::ReactiveProperty<InputType>& currentInputType,
                                    engine::GameObject* settingsField) {
    _currentInputType = currentInputType;
    _settingsField = settingsField;
    _currentInputType->Subscribe(engine::Bind(this, &SettingsInputTuner::OnInputChanged));
    ChangeInputHandler(_currentInputType->Value());
}

void SettingsInputTuner::ChangeInputHandler(InputType inputType) {
    MobileSettingsInputHandler* mobile = mobileSettingsInputHandler.get();
    // Hidden first for every type; only the Mobile case shows it again, so going from Mobile to
    // Gamepad leaves the button off.
    if (mobile) mobile->gameObject()->SetActive(false);
    switch (inputType) {
        case InputType::Gamepad:
            _proxySettingsInputHandler.SetSettingsInputHandler(
                std::make_unique<GamepadSettingsInputHandler>(firstSelectedObjectInSettings.get()));
            break;
        case InputType::KeyboardMouse:
            _proxySettingsInputHandler.SetSettingsInputHandler(std::make_unique<NewSettingsInputHandler>());
            break;
        case InputType::Mobile:
            // The other two cases hand over a newly made handler through unique_ptr; this one
            // passes a plain pointer to a scene component, null when the reference is unset.
            _proxySettingsInputHandler.SetSettingsInputHandler(mobile);
            if (mobile) mobile->gameObject()->SetActive(true);
            break;
        default:
            break;
    }
    // Repeated on each change, because a handler just put behind the proxy has not been given the
    // panel yet.
    _proxySettingsInputHandler.SetSettingsField(_settingsField.get());
}

void SettingsInputTuner::OnInputChanged(InputType inputType) {
    ChangeInputHandler(inputType);
    _proxySettingsInputHandler.UpdateUIInput();
}

}  // namespace Vesk::Input::SettingsInput
