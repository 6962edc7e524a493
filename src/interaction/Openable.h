#pragma once

#include "interaction/InterObject.h"
#include "interaction/OpenableType.h"
#include "platform/audio/AudioClip.h"

// A door or lid: a tap swings it open or shut on its hinge, or slides it between its start
// and open positions.
class Openable : public InterObject {
public:
    engine::Vector3 openRotation;               // local Euler angles when open (Rotate)
    engine::Vector3 openPosition;               // local position when open (Translate)
    engine::Ref<engine::AudioClip> openSound;   // played on every use, at a random pitch
    OpenableType type = OpenableType::Rotate;   // how it moves
    bool isOpened = false;                      // open now (turning openers only)

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("openRotation", openRotation)("openPosition", openPosition)("openSound", openSound)("type", type)(
            "isOpened", isOpened);
    }

    // Remembers the closed pose. Replaces the base's first frame, so openers are never outlined.
    void Start() override;

    // Plays the sound and tweens to the other pose over 0.5 s.
    void Interact() override;

protected:
    engine::Vector3 _startRotation;  // local Euler angles on the first frame
    engine::Vector3 _startPosition;  // local position on the first frame
};
