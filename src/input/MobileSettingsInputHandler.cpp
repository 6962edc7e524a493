/*
 * Opens the settings from a button on the same object. The button is found in Awake, bound in
 * OnEnable and released in OnDisable.
 */
#include "input/MobileSettingsInputHandler.h"

#include "platform/core/Cursor.h"
#include "platform/core/TypeRegistry.h"

namespace Vesk::Input::SettingsInput {

ENGINE_REGISTER(Vesk::Input::SettingsInput::MobileSettingsInputHandler);

void MobileSettingsInputHandler::Awake() { _openSettingsButton = GetComponent<engine::Button>(); }

void MobileSettingsInputHandler::OnEnable() {
    if (engine::Button* button = _openSettingsButton.get())
        button->onClick += engine::Bind(this, &MobileSettingsInputHandler::OpenSettings);
}

void MobileSettingsInputHandler::OnDisable() {
    if (engine::Button* button = _openSettingsButton.get())
        button->onClick -= engine::Bind(this, &MobileSettingsInputHandler::OpenSettings);
}

void MobileSettingsInputHandler::UpdateUIInput() {
    engine::GameObject* field = _settingsField.get();
    // A hidden or unset panel leaves the cursor as it is; nothing here locks it again.
    if (field && field->activeSelf()) {
        engine::Cursor::SetLockState(engine::CursorLockMode::None);
        engine::Cursor::SetVisible(true);
    }
}

void MobileSettingsInputHandler::OpenSettings() {
    OnOpenSettings.Invoke();
    // Comes after the event, because listeners may change whether the panel is active.
    UpdateUIInput();
}

}  // namespace Vesk::Input::SettingsInput
