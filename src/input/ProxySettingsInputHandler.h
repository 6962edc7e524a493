#pragma once

#include <memory>

#include "input/ISettingsInput.h"
#include "platform/core/Ref.h"

namespace Vesk::Input::SettingsInput {

// The one source the settings panel listens to; relays the present handler's open requests.
class ProxySettingsInputHandler : public ISettingsInput, public IDisposable {
public:
    engine::Event<> OnOpenSettings;  // relayed open requests

    ProxySettingsInputHandler() = default;
    ProxySettingsInputHandler(const ProxySettingsInputHandler&) = delete;
    ProxySettingsInputHandler& operator=(const ProxySettingsInputHandler&) = delete;
    ~ProxySettingsInputHandler() override;

    void SubscribeOnOpenSettings(engine::Delegate<> action) override { OnOpenSettings += std::move(action); }
    void UnsubscribeOnOpenSettings(const engine::Delegate<>& action) override { OnOpenSettings -= action; }
    // Forwards to the present handler.
    void SetSettingsField(engine::GameObject* settingsField) override;
    // Forwards to the present handler.
    void UpdateUIInput() override;
    // Disposes the present handler if it is disposable.
    void Dispose() override;

    // Puts a scene-owned handler (the touch one) behind the proxy; null is ignored.
    void SetSettingsInputHandler(ISettingsInput* settingsInput);
    // Puts a handler the proxy owns (keyboard, gamepad) behind it; null is ignored.
    void SetSettingsInputHandler(std::unique_ptr<ISettingsInput> settingsInput);
    // Raises the proxy's OnOpenSettings.
    void OpenSettingsAction() { OnOpenSettings.Invoke(); }

    // The present handler, or null (also once a scene-owned one is destroyed).
    ISettingsInput* currentSettingsInput() const;

private:
    // Unsubscribes from the present handler, disposes and frees it if owned.
    void ReleaseCurrent();

    ISettingsInput* _currentSettingsInput = nullptr;
    std::unique_ptr<ISettingsInput> _owned;  // the present handler when the proxy owns it
    // A scene-owned handler may be destroyed first (at scene unload); this says whether it lives.
    engine::Ref<engine::Object> _sceneHandler;
    bool _isSceneHandler = false;
};

}  // namespace Vesk::Input::SettingsInput
