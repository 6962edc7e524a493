#pragma once

#include <memory>

#include "input/AutoInputSelector.h"
#include "input/InputConfig.h"
#include "input/InputType.h"
#include "input/SensitiveData.h"
#include "platform/core/Behaviour.h"
#include "utils/ReactiveProperty.h"

namespace Vesk::Input::PlayerInput {
class PlayerInputTuner;
}
namespace Vesk::Input::SettingsInput {
class SettingsInputTuner;
}

namespace Vesk {

class Player;
class Settings;

// The level's composition root: on creation it makes the scene's current input type and
// sensitivity record and initialises input, player and settings panel in a fixed order.
class VeskBootstrap : public engine::Behaviour {
public:
    engine::Ref<Input::InputConfig> inputConfigData;                           // the input set-up asset
    engine::Ref<Input::PlayerInput::PlayerInputTuner> playerInputTuner;        // puts a device handler behind the proxy
    engine::Ref<Input::SettingsInput::SettingsInputTuner> settingsInputTuner;  // the settings panel's input
    engine::Ref<Player> player;                                                // the level's player body
    engine::Ref<Settings> settings;                                            // the in-game settings panel

    VeskBootstrap();
    ~VeskBootstrap() override;
    void Fields(engine::FieldVisitor& v) override;

    // The start-up sequence of the level's player and input.
    void Awake() override;
    // Stops the automatic input selector.
    void OnDestroy() override;

    // The one current input type of the scene (null before creation).
    Utils::ReactiveProperty<Input::InputType>* CurrentInputType() const { return _currentInputType.get(); }
    // The one look-sensitivity record of the scene (null before creation).
    Input::SensitiveData* SensitiveData() const { return _sensitiveData.get(); }
    // Follows the device the player picks up (null before creation).
    Input::AutoInputSelector* AutoInputSelector() const { return _autoInputSelector.get(); }

private:
    std::unique_ptr<Utils::ReactiveProperty<Input::InputType>> _currentInputType;
    std::unique_ptr<Input::AutoInputSelector> _autoInputSelector;
    std::unique_ptr<Input::SensitiveData> _sensitiveData;
};

}  // namespace Vesk
