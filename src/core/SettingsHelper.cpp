#include "core/SettingsHelper.h"

#include "core/LoadingManager.h"
#include "core/SaveManager.h"
#include "platform/input/Keyboard.h"

ENGINE_REGISTER(SettingsHelper);

void SettingsHelper::Start() { ShowHint(!SaveManager::isSettingsOpened()); }

void SettingsHelper::Update() {
    // Plain key presses, apart from the input actions.
    engine::Keyboard* keyboard = engine::Keyboard::current();
    if (!keyboard) return;
    if (keyboard->key(engine::Key::R).wasPressedThisFrame()) RestartLevel();
    if (keyboard->key(engine::Key::Tab).wasPressedThisFrame()) OnSetting();
}

void SettingsHelper::RestartLevel() { LoadingManager::Instance()->Restart(); }

void SettingsHelper::Menu() { LoadingManager::Instance()->LoadLevel(0); }

void SettingsHelper::OnSetting() {
    SaveManager::SetIsSettingsOpened(true);
    ShowHint(false);
}

void SettingsHelper::ShowHint(bool visible) {
    if (text) text->gameObject()->SetActive(visible);
}
