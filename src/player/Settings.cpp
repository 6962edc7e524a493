#include "player/Settings.h"

#include "core/SaveManager.h"
#include "input/PlayerInputTuner.h"
#include "input/SettingsInputTuner.h"
#include "platform/core/TypeRegistry.h"
#include "platform/store/PlayerPrefs.h"

namespace Vesk {

ENGINE_REGISTER(Vesk::Settings);


void Settings::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("settingsField", settingsField);
}

void Settings::OnDestroy() {
    if (Input::SettingsInput::SettingsInputTuner* tuner = _settingsInputTuner.get())
        tuner->CurrentSettingsInput()->UnsubscribeOnOpenSettings(engine::Bind(this, &Settings::OnOpenSettings));
}

void Settings::Initialize(Input::PlayerInput::PlayerInputTuner* playerInputTuner,
                          Input::SettingsInput::SettingsInputTuner* settingsInputTuner,
                          Utils::ReactiveProperty<Input::InputType>& currentInputType,
                          Input::SensitiveData& sensitiveData) {
    _playerInputTuner = playerInputTuner;
    _settingsInputTuner = settingsInputTuner;
    if (settingsInputTuner) settingsInputTuner->Initialize(currentInputType, settingsField.get());

    // The type is still the initial Mobile here (a saved type loads with the sections below),
    // so a first run starts at 9. Only the flag is stored; the value is stored by the slider.
    if (!SaveManager::sensitiveDataSet()) {
        sensitiveData.SetSensitivity(currentInputType.Value() == Input::InputType::Mobile ? 9.0f : 2.0f);
        SaveManager::SetSensitiveDataSet(true);
        engine::PlayerPrefs::Save();
    }

    if (settingsInputTuner)
        settingsInputTuner->CurrentSettingsInput()->SubscribeOnOpenSettings(engine::Bind(this, &Settings::OnOpenSettings));
}

void Settings::OnOpenSettings() {
    const bool wasOpen = IsOpen();
    if (Input::PlayerInput::PlayerInputTuner* tuner = _playerInputTuner.get()) tuner->SetIsLockInput(!wasOpen);
    if (engine::GameObject* field = settingsField.get()) field->SetActive(!wasOpen);
}

bool Settings::IsOpen() const {
    engine::GameObject* field = settingsField.get();
    return field && field->activeSelf();
}

}  // namespace Vesk
