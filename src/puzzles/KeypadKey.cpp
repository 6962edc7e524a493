/*
 * Passes the key's index to the keypad found in the scene.
 */
#include "puzzles/KeypadKey.h"

#include "puzzles/PuzzleKeypad.h"

ENGINE_REGISTER(KeypadKey);

void KeypadKey::Interact() {
    if (auto* keypad = FindObjectOfType<PuzzleKeypad>()) keypad->PressKey(keyIndex);
}
