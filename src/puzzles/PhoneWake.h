#pragma once

#include "interaction/InterObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"

// A phone lying face up, buzzing with its screen dark: the first tap stops the buzzing and
// lights the screen (whose PhoneCode then shows the keypad's code); later taps do nothing.
class PhoneWake : public InterObject {
public:
    engine::Ref<engine::GameObject> idle;       // the buzzing and the blinking light, on until the tap
    engine::Ref<engine::GameObject> screen;     // the lit screen, off until the tap
    engine::Ref<engine::AudioClip> wakeSound;   // played on the tap

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("idle", idle)("screen", screen)("wakeSound", wakeSound);
    }

    // Lights the screen once.
    void Interact() override;

    bool isAwake() const { return _isAwake; }

private:
    bool _isAwake = false;
};
