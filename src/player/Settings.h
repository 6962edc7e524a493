#pragma once

#include <string>

#include "input/ISettingsPanel.h"
#include "input/InputType.h"
#include "input/SensitiveData.h"
#include "input/setup/InputTypeSetup.h"
#include "input/setup/JoystickSetup.h"
#include "input/setup/SensivitySetup.h"
#include "input/touch/MobileUISetup.h"
#include "platform/core/Behaviour.h"
#include "input/ReactiveHandle.h"
#include "platform/ui/Text.h"
#include "utils/ReactiveProperty.h"

class SettingsHelper;

namespace Vesk::Input::PlayerInput {
class PlayerInputTuner;
}
namespace Vesk::Input::SettingsInput {
class SettingsInputTuner;
}

namespace Vesk {

// The in-game settings panel: sets up its four sections, applies the first-run sensitivity,
// and opens and closes on the settings input. While open the game is paused: time stands
// still and player input is locked; closing gives both back as they were.
class Settings : public engine::Behaviour, public Input::ISettingsPanel {
public:
    SensivitySetup sensivitySetup;              // look sensitivity and smoothing sliders
    JoystickSetup joystickSetup;                // joystick options and variant
    MobileUISetup mobileUISetup;                // layout editor of the on-screen controls
    InputTypeSetup inputTypeSetup;              // input-type dropdown
    engine::Ref<engine::GameObject> settingsField;  // the panel's root object
    engine::Ref<SettingsHelper> settingsHelper;     // the level buttons and the "how to open" hint
    std::string keyboardMouseHint = "Press Tab to pause and open the settings";  // hint with keyboard and mouse
    std::string gamepadHint = "Press Start to pause and open the settings";      // hint with a gamepad
    std::string mobileHint = "Tap II to pause and open the settings";            // hint on touch
    engine::Ref<engine::Text> controlsHelpText;  // the panel's list of keys or buttons, hidden on touch
    std::string keyboardMouseHelp;               // that list for keyboard and mouse
    std::string gamepadHelp;                     // that list for a gamepad

    void Fields(engine::FieldVisitor& v) override;
    static void Methods(engine::MethodTable<Settings>& m) { m("Resume", &Settings::Resume); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Sets up the settings input and the sections; called once by the bootstrap.
    void Initialize(Input::PlayerInput::PlayerInputTuner* playerInputTuner,
                    Input::SettingsInput::SettingsInputTuner* settingsInputTuner,
                    Utils::ReactiveProperty<Input::InputType>& currentInputType, Input::SensitiveData& sensitiveData);
    // Toggles the panel, the pause and the player input lock; a dead player cannot open it.
    void OnOpenSettings();
    // Closes the panel as the opening control would (the Resume button).
    void Resume();
    // Whether the panel's root object is itself active.
    bool IsOpen() const override;
    // Whether the panel has paused the game.
    bool IsPaused() const { return _paused; }

private:
    void Pause();
    void EndPause();
    void OnPlayerDeath();
    void ShowControlsFor(Input::InputType inputType);

    engine::Ref<Input::PlayerInput::PlayerInputTuner> _playerInputTuner;
    engine::Ref<Input::SettingsInput::SettingsInputTuner> _settingsInputTuner;
    Utils::ReactiveHandle<Input::InputType> _currentInputType;
    bool _paused = false;
    float _timeScaleBeforePause = 1.0f;
    bool _inputLockedBeforeOpen = false;
    bool _isPlayerDead = false;
};

}  // namespace Vesk
