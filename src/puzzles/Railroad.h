#pragma once

#include "interaction/IRadarTarget.h"
#include "interaction/InterObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

// A railroad switch lever, found with the radar and thrown with it in the hand (its interWith
// is the radar): the lever swings over, then the door it works swings open. It works once.
// It has a box collider.
class Railroad : public InterObject, public IRadarTarget {
public:
    engine::Ref<engine::Transform> door;            // turned to its open pose once the lever is over
    engine::Ref<engine::AudioClip> doorOpenSound;   // the door opening
    engine::Ref<engine::AudioClip> railSound;       // the lever and the points moving
    engine::Ref<engine::GameObject> radarObj;       // what the radar picks up here; gone once thrown

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("door", door)("doorOpenSound", doorOpenSound)("railSound", railSound)("radarObj", radarObj)(
            "_isOpened", _isOpened);
    }

    // Seconds the lever takes to go over, and then the door to open.
    static constexpr float LeverDuration = 1.0f;
    static constexpr float DoorDuration = 1.0f;
    // The lever's thrown pose and the door's open pose, local Euler angles.
    static constexpr engine::Vector3 ThrownRotation{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 DoorOpenRotation{-90.0f, 70.0f, 0.0f};

    // Throws the switch, the first time only; takes the radar from the player.
    void Interact() override;
    // The radar beeps toward the lever.
    engine::Vector3 RadarTargetPosition() const override { return transform()->position(); }
    // Yellow crosshair like a button; the lever has no outline of its own.
    AimReaction GetAimReaction() override;

    bool isOpened() const { return _isOpened; }

private:
    engine::Coroutine Throw();

    bool _isOpened = false;
};
