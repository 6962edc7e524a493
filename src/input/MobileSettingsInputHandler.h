#pragma once

#include "input/ISettingsInput.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"

namespace Vesk::Input::SettingsInput {

// Touch handler: an on-screen button opens and closes the panel.
class MobileSettingsInputHandler : public engine::Behaviour, public ISettingsInput {
public:
    engine::Event<> OnOpenSettings;  // an open request

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SubscribeOnOpenSettings(engine::Delegate<> action) override { OnOpenSettings += std::move(action); }
    void UnsubscribeOnOpenSettings(const engine::Delegate<>& action) override { OnOpenSettings -= action; }
    void SetSettingsField(engine::GameObject* settingsField) override { _settingsField = settingsField; }
    // Frees the cursor while the panel is visible.
    void UpdateUIInput() override;
    // The open button was pressed: raises OnOpenSettings, then updates the cursor.
    void OpenSettings();

private:
    engine::Ref<engine::Button> _openSettingsButton;  // the button on this object
    engine::Ref<engine::GameObject> _settingsField;
};

}  // namespace Vesk::Input::SettingsInput
