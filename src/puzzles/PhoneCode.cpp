/*
 * Publishes the scene keypad's code in the static shownCode, which the chapter-3 keypad compares
 * entries with, and prints it on the phone's screen.
 */
#include "puzzles/PhoneCode.h"

#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"
#include "puzzles/PuzzleKeypad.h"

ENGINE_REGISTER(PhoneCode);

void PhoneCode::Start() {
    auto* keypad = FindObjectOfType<PuzzleKeypad>();
    if (!keypad) {
        engine::Debug::LogWarning("PhoneCode: no keypad in the scene; the phone shows no code");
        return;
    }
    PuzzleKeypad::shownCode.value = keypad->GetCode();
    if (codeText) codeText->text = "CODE:" + keypad->GetCode();
}
