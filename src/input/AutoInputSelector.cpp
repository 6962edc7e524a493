/*
 * Listens to input events from construction until Dispose and writes the matching kind of device
 * into a shared property. Each event records its device first, even when the checks that follow
 * stop it from switching the kind.
 */
#include "input/AutoInputSelector.h"

#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"

namespace Vesk::Input {

AutoInputSelector::AutoInputSelector(Utils::ReactiveProperty<InputType>& inputType, const InputConfig* inputConfig,
                                     ISettingsPanel* settings)
    : _inputConfig(inputConfig), _inputType(inputType), _settings(settings) {
    _token = engine::InputSystem::onEvent() += [this](const engine::InputEvent& e) { OnInputEvent(e); };
}

AutoInputSelector::~AutoInputSelector() { Dispose(); }

void AutoInputSelector::Dispose() {
    // Zero means not subscribed, so the destructor does nothing after an explicit Dispose.
    if (_token == 0) return;
    engine::InputSystem::onEvent() -= _token;
    _token = 0;
}

InputType AutoInputSelector::KindOf(const engine::InputDevice* device) {
    if (device && (device == engine::Keyboard::current() || device == engine::Mouse::current()))
        return InputType::KeyboardMouse;
    if (device && device == engine::Gamepad::current()) return InputType::Gamepad;
    // Reached by a null device too, and by a gamepad that is not the current one.
    return InputType::Mobile;
}

void AutoInputSelector::OnInputEvent(const engine::InputEvent& inputEvent) {
    _currentInputDevice = inputEvent.device;
    const InputConfig* config = _inputConfig.get();
    if (!_inputType || !config || !config->AutoInputSwitch || IsSettingsOpen()) return;
    if (_inputType->Value() == InputType::Mobile) return;
    const InputType kind = KindOf(inputEvent.device);
    // Written only on a change: going from keyboard to mouse stays KeyboardMouse and leaves the
    // property alone.
    if (kind != _inputType->Value()) _inputType->SetValue(kind);
}

bool AutoInputSelector::IsSettingsOpen() const {
    return _settings && _settings->IsOpen();
}

}  // namespace Vesk::Input
