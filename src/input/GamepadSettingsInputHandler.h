#pragma once

#include "input/NewSettingsInputHandler.h"

namespace Vesk::Input::SettingsInput {

// Gamepad handler: Start opens and closes the panel and gives the first widget the focus.
class GamepadSettingsInputHandler : public NewSettingsInputHandler {
public:
    explicit GamepadSettingsInputHandler(engine::GameObject* firstSelectedObject)
        : _firstSelectedObject(firstSelectedObject) {}

    // Before opening, selects the first widget; frees the cursor when no gamepad is connected.
    void UpdateUIInput() override;
    // Only the current gamepad counts here, and only while someone listens.
    void PerformedSettingsInput(const CallbackContext& context) override;

private:
    engine::Ref<engine::GameObject> _firstSelectedObject;  // gets the gamepad focus on opening
};

}  // namespace Vesk::Input::SettingsInput
