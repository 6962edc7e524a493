#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

// A scare wagon: opened from its button, it lifts its lid and the level shows its scare.
class WagonOpenable2 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> wagonTop;           // the lid
    engine::Vector3 openRotation{-100.0f, 0.0f, 0.0f};  // local Euler angles of the open lid
    engine::Ref<engine::AudioClip> openClip;
    bool isOpen = false;

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("wagonTop", wagonTop)("openRotation", openRotation)("openClip", openClip)("isOpen", isOpen);
    }
    static void Methods(engine::MethodTable<WagonOpenable2>& m) { m("Open", &WagonOpenable2::Open); }

    // Seconds the lid takes to open.
    static constexpr float OpenDuration = 0.5f;

    // Takes the lid's closed angles.
    void Awake() override;

    // Lifts the lid and tells the level to scare. Nothing when already open.
    void Open();

    // The lid's closed local Euler angles.
    engine::Vector3 startEuler() const { return _startEuler; }

private:
    engine::Vector3 _startEuler;
};
