/*
 * Connects the settings buttons and two shortcut keys to level loading and to the stored "settings
 * opened" flag. Both ways out of a level raise LeavingLevel first and then hand over to
 * LoadingManager. The hint follows the flag, read in Start and set by OnSetting.
 */
#include "core/SettingsHelper.h"

#include "core/LoadingManager.h"
#include "core/SaveManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/Keyboard.h"

ENGINE_REGISTER(SettingsHelper);

engine::Event<> SettingsHelper::LeavingLevel;

namespace {
// The event is a plain static, so listeners from an earlier run would stay subscribed; this
// start-up registration clears them at each run reset.
const bool s_reset = [] {
    engine::Engine::OnRunReset([] { SettingsHelper::LeavingLevel.Clear(); });
    return true;
}();
}  // namespace

void SettingsHelper::Start() {
    ShowHint(!SaveManager::isSettingsOpened());
    if (quitButton) quitButton->SetActive(!engine::Application::isMobilePlatform());
}

void SettingsHelper::Update() {
    // Plain key presses, apart from the input actions.
    engine::Keyboard* keyboard = engine::Keyboard::current();
    // Devices without a keyboard have no current one.
    if (!keyboard) return;
    if (keyboard->key(engine::Key::R).wasPressedThisFrame()) RestartLevel();
    if (keyboard->key(engine::Key::Tab).wasPressedThisFrame()) OnSetting();
}

void SettingsHelper::RestartLevel() {
    LeavingLevel.Invoke();
    LoadingManager::Instance()->Restart();
}

void SettingsHelper::Menu() {
    LeavingLevel.Invoke();
    LoadingManager::Instance()->LoadLevel(0);
}

void SettingsHelper::OnSetting() {
    SaveManager::SetIsSettingsOpened(true);
    ShowHint(false);
}

void SettingsHelper::Quit() { engine::Application::Quit(); }

void SettingsHelper::SetHintText(const std::string& hint) {
    if (text) text->text = hint;
}

void SettingsHelper::ShowHint(bool visible) {
    if (text) text->gameObject()->SetActive(visible);
}
