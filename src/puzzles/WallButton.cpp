/*
 * Handles a single press: the flag is set first, then the sound, the pressed shape and the keypad
 * follow, each skipped if absent.
 */
#include "puzzles/WallButton.h"

#include "core/SoundManager.h"
#include "puzzles/PuzzleKeypad.h"

ENGINE_REGISTER(WallButton);

void WallButton::Interact() {
    if (_isButtonPressed) return;
    _isButtonPressed = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(buttonSound.get(), 1.0f, 1.0f, false);
    if (buttonRenderer) buttonRenderer->SetBlendShapeWeight(0, 100.0f);
    if (auto* keypad = FindObjectOfType<PuzzleKeypad>()) keypad->WallButtonPressed();
}
