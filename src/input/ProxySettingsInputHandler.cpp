#include "input/ProxySettingsInputHandler.h"

namespace Vesk::Input::SettingsInput {

ProxySettingsInputHandler::~ProxySettingsInputHandler() { ReleaseCurrent(); }

void ProxySettingsInputHandler::SetSettingsField(engine::GameObject* settingsField) {
    if (_currentSettingsInput) _currentSettingsInput->SetSettingsField(settingsField);
}

void ProxySettingsInputHandler::UpdateUIInput() {
    if (_currentSettingsInput) _currentSettingsInput->UpdateUIInput();
}

void ProxySettingsInputHandler::Dispose() {
    if (auto* disposable = dynamic_cast<IDisposable*>(_currentSettingsInput)) disposable->Dispose();
}

void ProxySettingsInputHandler::SetSettingsInputHandler(ISettingsInput* settingsInput) {
    if (!settingsInput) return;
    ReleaseCurrent();
    _currentSettingsInput = settingsInput;
    _currentSettingsInput->SubscribeOnOpenSettings(engine::Bind(this, &ProxySettingsInputHandler::OpenSettingsAction));
}

void ProxySettingsInputHandler::SetSettingsInputHandler(std::unique_ptr<ISettingsInput> settingsInput) {
    if (!settingsInput) return;
    ISettingsInput* raw = settingsInput.get();
    SetSettingsInputHandler(raw);
    _owned = std::move(settingsInput);
}

void ProxySettingsInputHandler::ReleaseCurrent() {
    if (!_currentSettingsInput) return;
    _currentSettingsInput->UnsubscribeOnOpenSettings(engine::Bind(this, &ProxySettingsInputHandler::OpenSettingsAction));
    // Keyboard and gamepad handlers own an action set; the touch handler belongs to the scene.
    if (_owned) {
        if (auto* disposable = dynamic_cast<IDisposable*>(_owned.get())) disposable->Dispose();
        _owned.reset();
    }
    _currentSettingsInput = nullptr;
}

}  // namespace Vesk::Input::SettingsInput
