#pragma once

#include "input/ISettingsPanel.h"
#include "input/InputType.h"
#include "input/SensitiveData.h"
#include "input/setup/InputTypeSetup.h"
#include "input/setup/JoystickSetup.h"
#include "input/setup/SensivitySetup.h"
#include "input/touch/MobileUISetup.h"
#include "platform/core/Behaviour.h"
#include "utils/ReactiveProperty.h"

namespace Vesk::Input::PlayerInput {
class PlayerInputTuner;
}
namespace Vesk::Input::SettingsInput {
class SettingsInputTuner;
}

namespace Vesk {

// The in-game settings panel: sets up its four sections, applies the first-run sensitivity,
// and opens and closes on the settings input (locking player input while open).
class Settings : public engine::Behaviour, public Input::ISettingsPanel {
public:
    SensivitySetup sensivitySetup;              // look sensitivity and smoothing sliders
    JoystickSetup joystickSetup;                // joystick options and variant
    MobileUISetup mobileUISetup;                // layout editor of the on-screen controls
    InputTypeSetup inputTypeSetup;              // input-type dropdown
    engine::Ref<engine::GameObject> settingsField;  // the panel's root object

    void Fields(engine::FieldVisitor& v) override;

    void OnDestroy() override;

    // Sets up the settings input and the sections; called once by the bootstrap.
    void Initialize(Input::PlayerInput::PlayerInputTuner* playerInputTuner,
                    Input::SettingsInput::SettingsInputTuner* settingsInputTuner,
                    Utils::ReactiveProperty<Input::InputType>& currentInputType, Input::SensitiveData& sensitiveData);
    // Toggles the panel and the player input lock.
    void OnOpenSettings();
    // Whether the panel's root object is itself active.
    bool IsOpen() const override;

private:
    engine::Ref<Input::PlayerInput::PlayerInputTuner> _playerInputTuner;
    engine::Ref<Input::SettingsInput::SettingsInputTuner> _settingsInputTuner;
};

}  // namespace Vesk
