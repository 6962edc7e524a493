#include "input/GamepadSettingsInputHandler.h"

#include "platform/core/Application.h"
#include "platform/input/Gamepad.h"

namespace Vesk::Input::SettingsInput {

void GamepadSettingsInputHandler::UpdateUIInput() {
    if (!IsSettingsVisible()) {
        // TODO(ui): select _firstSelectedObject in the event system once widgets exist.
    }
    if (!engine::Gamepad::current()) {
        engine::Cursor::SetLockState(engine::CursorLockMode::None);
        engine::Cursor::SetVisible(true);
    }
}

void GamepadSettingsInputHandler::PerformedSettingsInput(const CallbackContext& context) {
    if (context.device() == nullptr || context.device() != engine::Gamepad::current() || IsEmptyAction()) return;
    UpdateUIInput();
    CallOpenSettings();
}

}  // namespace Vesk::Input::SettingsInput
