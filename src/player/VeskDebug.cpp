#include "player/VeskDebug.h"

#include "input/AutoInputSelector.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputDevice.h"

namespace Vesk {

ENGINE_REGISTER(Vesk::VeskDebug);

void VeskDebug::Initialize(Utils::ReactiveProperty<Input::InputType>* currentInputType,
                           Input::AutoInputSelector* autoInputSelector, const Input::InputConfig* inputConfig) {
    _currentInputType = currentInputType;
    _autoInputSelector = autoInputSelector;
    _inputConfig = inputConfig;
}

void VeskDebug::OnGUI() {
    // The engine has no immediate-mode text yet; keep what would be drawn, readable in a dump.
    _shown = Lines();
}

std::array<std::string, 3> VeskDebug::Lines() const {
    const engine::InputDevice* device = _autoInputSelector ? _autoInputSelector->CurrentInputDevice() : nullptr;
    const Input::InputConfig* config = _inputConfig.get();
    std::string type = _currentInputType ? std::string(engine::EnumName(_currentInputType->Value())) : "";
    return {"CurrentInputDevice: " + (device ? device->name() : std::string()), "ChooseInputType: " + type,
            std::string("AutoInputSwitch: ") + (config && config->AutoInputSwitch ? "True" : "False")};
}

}  // namespace Vesk
