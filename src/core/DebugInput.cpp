/*
 * Collects taps as digits and flips the stored debug flag when the code appears. Update passes on
 * only the first listed touch, in the frame it begins, so holding a finger down adds one digit.
 * Start applies the stored flag to the panel.
 */
#include "core/DebugInput.h"

#include "core/SaveManager.h"
#include "platform/core/Screen.h"
#include "platform/input/Touchscreen.h"

ENGINE_REGISTER(DebugInput);

void DebugInput::Start() { ShowPanel(SaveManager::debugMode()); }

void DebugInput::Update() {
    engine::Touchscreen* screen = engine::Touchscreen::current();
    if (!screen || screen->touchCount() == 0) return;
    const engine::Touch& first = screen->touches().front();
    if (first.beganThisFrame) Tap(first.position);
}

void DebugInput::Tap(engine::Vector2 position) {
    // On a 1000 by 600 screen the halves are 500 and 300, so a tap at (200, 100) adds "3".
    _codeString += QuadrantDigit(position, engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
    // The string is never trimmed; only a match empties it.
    if (_codeString.find(kCode) == std::string::npos) return;
    bool on = !SaveManager::debugMode();
    SaveManager::SetDebugMode(on);
    ShowPanel(on);
    // Without this the next tap would find the same code again and flip the mode back.
    _codeString.clear();
}

std::string DebugInput::QuadrantDigit(engine::Vector2 position, float halfWidth, float halfHeight) {
    float x = position.x, y = position.y;
    if (x < halfWidth && y > halfHeight) return "1";
    if (x > halfWidth && y > halfHeight) return "2";
    if (x < halfWidth && y < halfHeight) return "3";
    if (x > halfWidth && y < halfHeight) return "4";
    return "";
}

void DebugInput::ShowPanel(bool visible) {
    if (debugPanel) debugPanel->SetActive(visible);
}
