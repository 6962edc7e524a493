#pragma once

#include "interaction/InterObject.h"

// One of the keypad's twelve keys.
class KeypadKey : public InterObject {
public:
    int keyIndex = 0;  // 0-9 type that digit, 10 clears, 11 enters

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("keyIndex", keyIndex);
    }

    // Presses this key on the scene's keypad.
    void Interact() override;
};
