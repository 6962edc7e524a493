/*
 * Once per frame, finds the dialog system and, while a phrase is showing, turns a fresh press into
 * one SkipCurrentPhrase call unless a settings panel is open. Keyboard and gamepad presses count
 * wherever the pointer is, while touches and clicks must also pass the subtitle hit test. Nothing
 * is remembered between frames, so the checks rely on presses that began in this frame.
 */
#include "dialog/DialogSkip.h"

#include "dialog/DialogSystem.h"
#include "input/ISettingsPanel.h"
#include "input/touch/TouchField.h"
#include "platform/core/Application.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touchscreen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

ENGINE_REGISTER(DialogSkip);

void DialogSkip::Update() {
    DialogSystem* system = GetComponent<DialogSystem>();
    if (!system) system = FindObjectOfType<DialogSystem>();
    if (!system || !system->isPhraseShowing()) return;
    // The order matters for cost: SettingsOpen walks every behaviour, so it runs only in a frame
    // with a press.
    if (SkipPressed(*system) && !SettingsOpen()) system->SkipCurrentPhrase();
}

bool DialogSkip::SettingsOpen() {
    // The panel interface does not derive from Behaviour, so each behaviour is cross-cast and
    // those without it give null.
    for (engine::Behaviour* b : FindObjectsOfType<engine::Behaviour>())
        if (auto* panel = dynamic_cast<const Vesk::Input::ISettingsPanel*>(b); panel && panel->IsOpen()) return true;
    return false;
}

bool DialogSkip::SkipPressed(const DialogSystem& system) const {
    if (engine::Keyboard* keyboard = engine::Keyboard::current())
        if (keyboard->key(engine::Key::Enter).wasPressedThisFrame()) return true;
    if (engine::Gamepad* gamepad = engine::Gamepad::current())
        if (gamepad->buttonNorth().wasPressedThisFrame()) return true;
    return PressedSubtitle(system);
}

bool DialogSkip::PressedSubtitle(const DialogSystem& system) const {
    engine::Touchscreen* screen = engine::Touchscreen::current();
    if (screen)
        for (const engine::Touch& touch : screen->touches())
            if (touch.beganThisFrame && OnSubtitle(system, touch.position)) return true;
    // The mouse is a pointer only while the cursor is free (touch play on a desktop); locked
    // at the centre, its click uses what the crosshair shows.
    if (engine::Cursor::lockState() == engine::CursorLockMode::Locked) return false;
    // While a touch is reported, the loop above alone decides and a mouse click is ignored.
    if (screen && screen->touchCount() > 0) return false;
    engine::Mouse* mouse = engine::Mouse::current();
    return mouse && mouse->leftButton().wasPressedThisFrame() &&
           OnSubtitle(system, mouse->position().ReadValue<engine::Vector2>());
}

bool DialogSkip::OnSubtitle(const DialogSystem& system, engine::Vector2 screen) const {
    engine::Text* subtitle = system.subtitleText.get();
    // Without a subtitle text the rect stays null, so pointer presses never skip, but Enter and
    // the gamepad still do.
    const engine::RectTransform* rect = subtitle ? subtitle->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !engine::RectTransformUtility::RectangleContainsScreenPoint(rect, screen)) return false;
    // The joystick and the buttons below the line keep their presses.
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(screen)) {
        if (!hit.isValid()) continue;
        // The first valid hit decides: a TouchField followed by a button gives true, a button
        // followed by a TouchField gives false.
        return hit.gameObject->GetComponent<Vesk::TouchField>() != nullptr;
    }
    // With no valid hit, lying inside the rectangle is enough.
    return true;
}
