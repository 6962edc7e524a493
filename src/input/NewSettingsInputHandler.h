#pragma once

#include <memory>

#include "input/ISettingsInput.h"
#include "input/SettingsInputActions.h"
#include "platform/core/Ref.h"

namespace Vesk::Input::SettingsInput {

// Keyboard handler: Tab opens and closes the panel; the cursor is free while it is open.
class NewSettingsInputHandler : public ISettingsInput, public IDisposable {
public:
    using CallbackContext = engine::InputAction::CallbackContext;

    engine::Event<> OnOpenSettings;  // an open request

    NewSettingsInputHandler();
    NewSettingsInputHandler(const NewSettingsInputHandler&) = delete;
    NewSettingsInputHandler& operator=(const NewSettingsInputHandler&) = delete;
    ~NewSettingsInputHandler() override;

    void SubscribeOnOpenSettings(engine::Delegate<> action) override { OnOpenSettings += std::move(action); }
    void UnsubscribeOnOpenSettings(const engine::Delegate<>& action) override { OnOpenSettings -= action; }
    void SetSettingsField(engine::GameObject* settingsField) override { _settingsField = settingsField; }
    // Frees the cursor while the panel is visible, locks it while hidden.
    void UpdateUIInput() override;
    // Unsubscribes from "Open" and destroys the action set.
    void Dispose() override;

    // True when nobody listens to OnOpenSettings.
    bool IsEmptyAction() const { return OnOpenSettings.Empty(); }
    // Raises OnOpenSettings if anyone listens.
    void CallOpenSettings();
    // The "Open" action fired; only the current keyboard counts here.
    virtual void PerformedSettingsInput(const CallbackContext& context);

    // The handler's own action set (null once disposed).
    SettingsInputActions* settingsInputActions() const { return _settingsInputActions.get(); }

protected:
    // Whether the panel's root object is active.
    bool IsSettingsVisible() const;

    engine::Ref<engine::GameObject> _settingsField;
    std::unique_ptr<SettingsInputActions> _settingsInputActions;
};

}  // namespace Vesk::Input::SettingsInput
