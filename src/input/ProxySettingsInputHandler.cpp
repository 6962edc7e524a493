/*
 * Keeps one settings handler behind a fixed object, forwarding calls to it and relaying its open
 * requests. A scene handler is only referenced and watched through _sceneHandler, while an owned
 * one is also held in _owned. Both kinds are installed by the raw pointer overload, and
 * ReleaseCurrent undoes either on replacement or destruction.
 */
#include "input/ProxySettingsInputHandler.h"

namespace Vesk::Input::SettingsInput {

ProxySettingsInputHandler::~ProxySettingsInputHandler() { ReleaseCurrent(); }

void ProxySettingsInputHandler::SetSettingsField(engine::GameObject* settingsField) {
    if (ISettingsInput* current = currentSettingsInput()) current->SetSettingsField(settingsField);
}

void ProxySettingsInputHandler::UpdateUIInput() {
    if (ISettingsInput* current = currentSettingsInput()) current->UpdateUIInput();
}

void ProxySettingsInputHandler::Dispose() {
    if (auto* disposable = dynamic_cast<IDisposable*>(currentSettingsInput())) disposable->Dispose();
}

ISettingsInput* ProxySettingsInputHandler::currentSettingsInput() const {
    // The raw pointer stays set after the scene destroys its handler, so the engine reference is
    // checked before it is handed out.
    if (_isSceneHandler && !_sceneHandler) return nullptr;
    return _currentSettingsInput;
}

void ProxySettingsInputHandler::SetSettingsInputHandler(ISettingsInput* settingsInput) {
    if (!settingsInput) return;
    ReleaseCurrent();
    _currentSettingsInput = settingsInput;
    // A handler that is not an engine object gives null here and is then used without the liveness
    // check.
    auto* object = dynamic_cast<engine::Object*>(settingsInput);
    _isSceneHandler = object != nullptr;
    _sceneHandler = object;
    _currentSettingsInput->SubscribeOnOpenSettings(engine::Bind(this, &ProxySettingsInputHandler::OpenSettingsAction));
}

void ProxySettingsInputHandler::SetSettingsInputHandler(std::unique_ptr<ISettingsInput> settingsInput) {
    if (!settingsInput) return;
    ISettingsInput* raw = settingsInput.get();
    SetSettingsInputHandler(raw);
    // Ownership is taken last, because the call above runs ReleaseCurrent, which frees whatever
    // _owned holds at that moment.
    _owned = std::move(settingsInput);
}

void ProxySettingsInputHandler::ReleaseCurrent() {
    if (ISettingsInput* current = currentSettingsInput())
        current->UnsubscribeOnOpenSettings(engine::Bind(this, &ProxySettingsInputHandler::OpenSettingsAction));
    // Keyboard and gamepad handlers own an action set; the touch handler belongs to the scene.
    if (_owned) {
        if (auto* disposable = dynamic_cast<IDisposable*>(_owned.get())) disposable->Dispose();
        _owned.reset();
    }
    _currentSettingsInput = nullptr;
    _sceneHandler = nullptr;
    _isSceneHandler = false;
}

}  // namespace Vesk::Input::SettingsInput
