#pragma once

#include "interaction/InterObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/SkinnedMeshRenderer.h"

// The button on the wall by the keypad: a trap that works once.
class WallButton : public InterObject {
public:
    engine::Ref<engine::SkinnedMeshRenderer> buttonRenderer;  // its first blend shape shows the button pressed
    engine::Ref<engine::AudioClip> buttonSound;               // played on the press

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("buttonRenderer", buttonRenderer)("buttonSound", buttonSound)("_isButtonPressed", _isButtonPressed);
    }

    // The first use presses it down and springs the keypad's trap; later uses do nothing.
    void Interact() override;

    bool isButtonPressed() const { return _isButtonPressed; }

private:
    bool _isButtonPressed = false;
};
