#pragma once

#include "interaction/InterObject.h"
#include "platform/audio/AudioClip.h"

// The button on an openable wagon: a tap opens the wagon it sits on.
class OpenWagonButton : public InterObject {
public:
    engine::Ref<engine::AudioClip> clickSound;

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("clickSound", clickSound);
    }
    static void Methods(engine::MethodTable<OpenWagonButton>& m) { InterObject::Methods(m); }

    // Opens the wagon on this object or its parents, then clicks.
    void Interact() override;
};
