#pragma once

#include "interaction/InterObject.h"
#include "platform/audio/AudioSource.h"

// A book that, pulled, rises out of the shelf and makes the commode slide aside.
class Book : public InterObject {
public:
    engine::Ref<engine::Transform> commode;        // the piece of furniture that slides away
    engine::Ref<engine::AudioSource> moveAudio;    // sounds while the commode moves
    float bookMoveLength = 0.0f;                   // seconds of the book's rise
    float commodeMoveLength = 0.0f;                // seconds of the commode's slide

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("commode", commode)("moveAudio", moveAudio)("bookMoveLength", bookMoveLength)(
            "commodeMoveLength", commodeMoveLength);
    }

    // Turns its collider off, raises the book, then slides the commode with its sound.
    void Interact() override;
};
