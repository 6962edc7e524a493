/*
 * Answers the settings action of the current gamepad by preparing focus and cursor, then
 * requesting the panel.
 */
#include "input/GamepadSettingsInputHandler.h"

#include "platform/core/Cursor.h"
#include "platform/input/Gamepad.h"
#include "platform/ui/EventSystem.h"

namespace Vesk::Input::SettingsInput {

void GamepadSettingsInputHandler::UpdateUIInput() {
    // Hidden now means about to open: give the first widget the gamepad focus.
    if (!IsSettingsVisible()) {
        if (engine::EventSystem* events = engine::EventSystem::current())
            events->SetSelectedGameObject(_firstSelectedObject.get());
    }
    // Never true when called from PerformedSettingsInput, which requires a current gamepad; it
    // matters to other callers.
    if (!engine::Gamepad::current()) {
        engine::Cursor::SetLockState(engine::CursorLockMode::None);
        engine::Cursor::SetVisible(true);
    }
}

void GamepadSettingsInputHandler::PerformedSettingsInput(const CallbackContext& context) {
    if (context.device() == nullptr || context.device() != engine::Gamepad::current() || IsEmptyAction()) return;
    // Must precede the request, since it reads the panel's old visibility to tell opening from
    // closing.
    UpdateUIInput();
    CallOpenSettings();
}

}  // namespace Vesk::Input::SettingsInput
