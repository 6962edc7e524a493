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
    v("sensivitySetup", sensivitySetup)("joystickSetup", joystickSetup)("mobileUISetup", mobileUISetup)(
        "inputTypeSetup", inputTypeSetup)("settingsField", settingsField);
}

void Settings::OnDestroy() {
    sensivitySetup.Dispose();
    joystickSetup.Dispose();
    mobileUISetup.Dispose();
    inputTypeSetup.Dispose();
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

    // The first run's sensitivity suits the input type it plays with: the type the input-type
    // section is about to load (a desktop's first start stores keyboard and mouse), else the
    // current one. Touch look is scaled per pixel much finer than the mouse's, hence 9 against 2.
    const bool firstRun = !SaveManager::sensitiveDataSet();
    if (firstRun) {
        const Input::InputType firstType = inputTypeSetup.SavedInputType().value_or(currentInputType.Value());
        sensitiveData.SetSensitivity(firstType == Input::InputType::Mobile ? 9.0f : 2.0f);
        SaveManager::SetSensitiveDataSet(true);
        engine::PlayerPrefs::Save();
    }

    // The sensitivity section reads the record after the first-run value, so its slider starts there.
    sensivitySetup.Initialize(sensitiveData);
    // Kept as if the player had set it: later scenes start from the configured record, whose
    // value suits touch only, and would otherwise undo the first run's choice.
    if (firstRun) sensivitySetup.Save();
    joystickSetup.Initialize();
    mobileUISetup.Initialize(settingsField.get());
    // Last, so a stored input type switches the handlers after the other sections are set up.
    inputTypeSetup.Initialize(currentInputType);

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
