/*
 * Waits for the animator to enter its "Show" state, reveals the panel, and after inputDelay lets a
 * fresh press or tap lead to the menu. The panel's button can call GoToMenu directly, without that
 * delay.
 */
#include "levels/EndScreen.h"

#include "core/LoadingManager.h"
#include "platform/core/Time.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Touchscreen.h"

ENGINE_REGISTER(EndScreen);

void EndScreen::Start() {
    if (panel) panel->SetActive(false);
}

void EndScreen::Update() {
    if (!_isShown) {
        if (!animator || !animator->GetCurrentAnimatorStateInfo(0).IsName("Show")) return;
        _isShown = true;
        if (panel) panel->SetActive(true);
        return;
    }
    // Unscaled time keeps the delay running even when the game's time scale is zero.
    _shownFor += engine::Time::unscaledDeltaTime();
    if (_shownFor >= inputDelay && AnyLeaveInput()) GoToMenu();
}

void EndScreen::GoToMenu() {
    // A button click and a key press may both arrive, and only the first reaches the loader.
    if (_leaving) return;
    _leaving = true;
    if (LoadingManager* loader = LoadingManager::Instance()) loader->GoToMenu();
}

// Only presses begun this frame count, so a key still held from play doesn't leave the screen.
bool EndScreen::AnyLeaveInput() const {
    if (engine::Keyboard* keyboard = engine::Keyboard::current())
        if (keyboard->key(engine::Key::Enter).wasPressedThisFrame() || keyboard->key(engine::Key::Escape).wasPressedThisFrame())
            return true;
    if (engine::Gamepad* pad = engine::Gamepad::current())
        if (pad->buttonSouth().wasPressedThisFrame() || pad->start().wasPressedThisFrame()) return true;
    if (engine::Touchscreen* touch = engine::Touchscreen::current())
        for (const engine::Touch& t : touch->touches())
            if (t.phase == engine::TouchPhase::Began) return true;
    return false;
}
