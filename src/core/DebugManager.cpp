#include "core/DebugManager.h"

#include "core/DebugUI.h"
#include "core/LoadingManager.h"
#include "core/SaveManager.h"
#include "platform/input/Keyboard.h"
#include "platform/store/PlayerPrefs.h"

ENGINE_REGISTER(DebugManager);

void DebugManager::Update() {
    engine::Keyboard* keyboard = engine::Keyboard::current();
    if (!keyboard || !keyboard->key(engine::Key::RightShift).isPressed()) return;
    if (keyboard->key(engine::Key::N).wasPressedThisFrame()) DebugUI::SkipLevel();
    if (keyboard->key(engine::Key::R).wasPressedThisFrame()) LoadingManager::Instance()->Restart();
    // Wiping the store needs the modifier and debug mode, so no play input can reach it.
    if (keyboard->key(engine::Key::Backspace).wasPressedThisFrame() && SaveManager::debugMode())
        engine::PlayerPrefs::DeleteAll();
}
