#pragma once

#include "platform/core/Behaviour.h"
#include "platform/render/TextMesh.h"

// The phone of the chapter-3 keypad level: once it is first shown, its screen reads the code,
// and that code is the one the keypad takes from then on, also after a restart.
class PhoneCode : public engine::Behaviour {
public:
    engine::Ref<engine::TextMesh> codeText;  // the phone's screen

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("codeText", codeText);
    }

    // Takes the scene keypad's code as the shown one and writes it on the screen.
    void Start() override;
};
