#include "player/Settings.h"

#include "core/SaveManager.h"
#include "core/SettingsHelper.h"
#include "input/PlayerInputTuner.h"
#include "input/SettingsInputTuner.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "player/stats/PlayerHealth.h"

namespace Vesk {

ENGINE_REGISTER(Vesk::Settings);


void Settings::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("sensivitySetup", sensivitySetup)("joystickSetup", joystickSetup)("mobileUISetup", mobileUISetup)(
        "inputTypeSetup", inputTypeSetup)("settingsField", settingsField);
    v("settingsHelper", settingsHelper)("keyboardMouseHint", keyboardMouseHint)("gamepadHint", gamepadHint)(
        "mobileHint", mobileHint);
    v("controlsHelpText", controlsHelpText)("keyboardMouseHelp", keyboardMouseHelp)("gamepadHelp", gamepadHelp);
}

void Settings::OnEnable() {
    PlayerStats::PlayerHealth::PlayerDeath += engine::Bind(this, &Settings::OnPlayerDeath);
    SettingsHelper::LeavingLevel += engine::Bind(this, &Settings::EndPause);
}

void Settings::OnDisable() {
    PlayerStats::PlayerHealth::PlayerDeath -= engine::Bind(this, &Settings::OnPlayerDeath);
    SettingsHelper::LeavingLevel -= engine::Bind(this, &Settings::EndPause);
}

void Settings::OnDestroy() {
    // A level unloaded while paused must not leave the next one frozen.
    EndPause();
    sensivitySetup.Dispose();
    joystickSetup.Dispose();
    mobileUISetup.Dispose();
    inputTypeSetup.Dispose();
    if (_currentInputType) _currentInputType->Unsubscribe(engine::Bind(this, &Settings::ShowControlsFor));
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
    // The hint follows the type from before the stored type loads, so it always names the control in use.
    _currentInputType = currentInputType;
    _currentInputType->Subscribe(engine::Bind(this, &Settings::ShowControlsFor));
    ShowControlsFor(currentInputType.Value());
    // Last, so a stored input type switches the handlers after the other sections are set up.
    inputTypeSetup.Initialize(currentInputType);

    if (settingsInputTuner)
        settingsInputTuner->CurrentSettingsInput()->SubscribeOnOpenSettings(engine::Bind(this, &Settings::OnOpenSettings));
}

void Settings::OnOpenSettings() {
    const bool wasOpen = IsOpen();
    // The death screen has the only ways out; the panel would sit behind it.
    if (!wasOpen && _isPlayerDead) return;
    Input::PlayerInput::PlayerInputTuner* tuner = _playerInputTuner.get();
    Input::PlayerInput::ProxyPlayerInputHandler* proxy = tuner ? tuner->proxyPlayerInputHandler() : nullptr;
    if (!wasOpen) {
        // A dialog or a cutscene may hold the controls already; closing gives that back.
        _inputLockedBeforeOpen = proxy && proxy->isLockInput();
        if (tuner) tuner->SetIsLockInput(true);
        Pause();
        if (SettingsHelper* helper = settingsHelper.get()) helper->OnSetting();
    } else {
        if (tuner) tuner->SetIsLockInput(_inputLockedBeforeOpen);
        EndPause();
        // A hidden widget must not keep the gamepad's focus.
        if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(nullptr);
    }
    if (engine::GameObject* field = settingsField.get()) field->SetActive(!wasOpen);
}

void Settings::Resume() {
    if (!IsOpen()) return;
    OnOpenSettings();
    // As after the opening control: the cursor goes back to the game.
    if (Input::SettingsInput::SettingsInputTuner* tuner = _settingsInputTuner.get())
        tuner->CurrentSettingsInput()->UpdateUIInput();
}

bool Settings::IsOpen() const {
    engine::GameObject* field = settingsField.get();
    return field && field->activeSelf();
}

void Settings::Pause() {
    if (_paused) return;
    _paused = true;
    _timeScaleBeforePause = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
}

void Settings::EndPause() {
    if (!_paused) return;
    _paused = false;
    engine::Time::SetTimeScale(_timeScaleBeforePause);
}

void Settings::OnPlayerDeath() {
    _isPlayerDead = true;
    if (IsOpen()) {
        EndPause();
        if (engine::GameObject* field = settingsField.get()) field->SetActive(false);
    }
}

void Settings::ShowControlsFor(Input::InputType inputType) {
    const std::string* hint = &mobileHint;
    const std::string* help = nullptr;  // touch has its own options in that place
    if (inputType == Input::InputType::KeyboardMouse) {
        hint = &keyboardMouseHint;
        help = &keyboardMouseHelp;
    } else if (inputType == Input::InputType::Gamepad) {
        hint = &gamepadHint;
        help = &gamepadHelp;
    }
    if (SettingsHelper* helper = settingsHelper.get()) helper->SetHintText(*hint);
    if (engine::Text* text = controlsHelpText.get()) {
        text->text = help ? *help : std::string();
        text->gameObject()->SetActive(help && !help->empty());
    }
}

}  // namespace Vesk
