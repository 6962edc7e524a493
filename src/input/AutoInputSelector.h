#pragma once

#include "input/ISettingsPanel.h"
#include "input/InputConfig.h"
#include "input/InputType.h"
#include "input/ReactiveHandle.h"
#include "platform/core/Event.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/input/InputEvent.h"
#include "utils/ReactiveProperty.h"

namespace engine {
class InputDevice;
}

namespace Vesk::Input {

// Follows the kind of device the player picks up, once a desktop kind is active. Touch play
// (Mobile) is never left automatically, and nothing switches while the settings panel is open.
class AutoInputSelector {
public:
    // `settings` is the scene's settings panel behaviour, or null.
    AutoInputSelector(Utils::ReactiveProperty<InputType>& inputType, const InputConfig* inputConfig,
                      ISettingsPanel* settings);
    AutoInputSelector(const AutoInputSelector&) = delete;
    AutoInputSelector& operator=(const AutoInputSelector&) = delete;
    ~AutoInputSelector();

    // Stops listening to the input system.
    void Dispose();

    // The device of the last input event of any kind, or null.
    engine::InputDevice* CurrentInputDevice() const { return _currentInputDevice; }
    // The kind a device stands for: the current keyboard or mouse, the current gamepad, else Mobile.
    static InputType KindOf(const engine::InputDevice* device);

private:
    void OnInputEvent(const engine::InputEvent& inputEvent);
    bool IsSettingsOpen() const;

    engine::Ref<const InputConfig> _inputConfig;
    Utils::ReactiveHandle<InputType> _inputType;
    engine::InterfaceRef<ISettingsPanel> _settings;
    engine::InputDevice* _currentInputDevice = nullptr;
    engine::Event<const engine::InputEvent&>::Token _token = 0;
};

}  // namespace Vesk::Input
