/*
 * Forwards the Open action as a request to whoever listens to OnOpenSettings, then sets the cursor
 * by the panel's state. The listeners do the opening, so the state is compared before and after
 * the request. The subscription lasts from the constructor until Dispose.
 */
#include "input/NewSettingsInputHandler.h"

#include "platform/core/Cursor.h"
#include "platform/input/Keyboard.h"

namespace Vesk::Input::SettingsInput {

namespace {

void LockCursor(bool locked) {
    engine::Cursor::SetLockState(locked ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
    engine::Cursor::SetVisible(!locked);
}

}  // namespace

NewSettingsInputHandler::NewSettingsInputHandler() : _settingsInputActions(std::make_unique<SettingsInputActions>()) {
    _settingsInputActions->Enable();
    // The member pointer dispatches virtually, so a subclass's override hears the event.
    _settingsInputActions->Settings().Open().performed +=
        engine::Bind(this, &NewSettingsInputHandler::PerformedSettingsInput);
}

NewSettingsInputHandler::~NewSettingsInputHandler() { Dispose(); }

// With no panel set the state counts as hidden, so the cursor gets locked.
void NewSettingsInputHandler::UpdateUIInput() { LockCursor(!IsSettingsVisible()); }

void NewSettingsInputHandler::Dispose() {
    // The destructor calls this again after an explicit Dispose; the null pointer ends that second
    // run.
    if (!_settingsInputActions) return;
    _settingsInputActions->Settings().Open().performed -=
        engine::Bind(this, &NewSettingsInputHandler::PerformedSettingsInput);
    _settingsInputActions->Dispose();
    _settingsInputActions.reset();
}

void NewSettingsInputHandler::CallOpenSettings() {
    if (!IsEmptyAction()) OnOpenSettings.Invoke();
}

void NewSettingsInputHandler::PerformedSettingsInput(const CallbackContext& context) {
    // The null test is needed because without a keyboard current() may be null too, and two nulls
    // would compare equal.
    if (context.device() == nullptr || context.device() != engine::Keyboard::current()) return;
    const bool wasVisible = IsSettingsVisible();
    CallOpenSettings();
    // A refused open (the player is dead) leaves the cursor to the screen that has it.
    if (!IsEmptyAction() && IsSettingsVisible() != wasVisible) UpdateUIInput();
}

bool NewSettingsInputHandler::IsSettingsVisible() const {
    engine::GameObject* field = _settingsField.get();
    return field && field->activeSelf();
}

}  // namespace Vesk::Input::SettingsInput
