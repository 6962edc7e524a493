#pragma once

#include "input/ISettingsInput.h"
#include "input/InputType.h"
#include "input/ProxySettingsInputHandler.h"
#include "platform/core/Behaviour.h"
#include "input/ReactiveHandle.h"
#include "utils/ReactiveProperty.h"

namespace Vesk::Input::SettingsInput {

class MobileSettingsInputHandler;

// Puts the settings handler of the current input type behind the settings proxy.
class SettingsInputTuner : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> firstSelectedObjectInSettings;        // gamepad focus on opening
    engine::Ref<MobileSettingsInputHandler> mobileSettingsInputHandler;   // the on-screen open button

    void Fields(engine::FieldVisitor& v) override;

    void OnDestroy() override;

    // Follows the current input type from now on (called first by the settings panel).
    void Initialize(Utils::ReactiveProperty<InputType>& currentInputType, engine::GameObject* settingsField);
    // The proxy the panel listens to.
    ISettingsInput* CurrentSettingsInput() { return &_proxySettingsInputHandler; }
    ProxySettingsInputHandler& proxySettingsInputHandler() { return _proxySettingsInputHandler; }
    // Builds the handler for a type and hands it the panel.
    void ChangeInputHandler(InputType inputType);
    // The type changed: new handler, then cursor and selection to match at once.
    void OnInputChanged(InputType inputType);

private:
    ProxySettingsInputHandler _proxySettingsInputHandler;
    Utils::ReactiveHandle<InputType> _currentInputType;
    engine::Ref<engine::GameObject> _settingsField;
};

}  // namespace Vesk::Input::SettingsInput
