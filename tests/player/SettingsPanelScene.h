#pragma once

#include <memory>

#include "input/AutoInputSelector.h"
#include "input/InputConfig.h"
#include "input/InputType.h"
#include "input/SensitiveData.h"
#include "platform/core/Behaviour.h"
#include "utils/ReactiveProperty.h"

namespace Vesk {
class Settings;
}
namespace Vesk::Input::PlayerInput {
class PlayerInputTuner;
}
namespace Vesk::Input::SettingsInput {
class SettingsInputTuner;
}

namespace test {

// Stands in for the level bootstrap: on creation it makes the scene's input type and
// sensitivity record and initialises the tuner, the panel and the selector in the game's order.
class PanelBootstrap : public engine::Behaviour {
public:
    engine::Ref<Vesk::Input::PlayerInput::PlayerInputTuner> playerInputTuner;
    engine::Ref<Vesk::Input::SettingsInput::SettingsInputTuner> settingsInputTuner;
    engine::Ref<Vesk::Settings> settings;
    Vesk::Input::SensitiveData initialSensitiveData;  // what every scene starts from

    void Awake() override;
    void OnDestroy() override;

    std::unique_ptr<Vesk::Utils::ReactiveProperty<Vesk::Input::InputType>> currentInputType;
    std::unique_ptr<Vesk::Input::SensitiveData> sensitiveData;
    std::unique_ptr<Vesk::Input::InputConfig> inputConfig;
    std::unique_ptr<Vesk::Input::AutoInputSelector> autoInputSelector;
};

// Builds a level's input layer with the whole settings panel (sliders, toggles, two joystick
// variants, layout buttons, input-type dropdown) and the on-screen controls, in code.
// `isSaveInputType` is the scene's choice for the dropdown.
void BuildSettingsPanelScene(bool isSaveInputType = true);

// Finds the pieces of the panel scene once it is loaded.
struct SettingsPanel {
    static SettingsPanel Find();
    PanelBootstrap* bootstrap = nullptr;
    Vesk::Settings* settings = nullptr;
};

}  // namespace test
