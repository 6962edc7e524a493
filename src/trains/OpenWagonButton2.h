#pragma once

#include "interaction/InterObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/SkinnedMeshRenderer.h"

// The button on a scare wagon: a tap opens the wagon it sits on.
class OpenWagonButton2 : public InterObject {
public:
    engine::Ref<engine::AudioClip> clickSound;
    engine::Ref<engine::SkinnedMeshRenderer> buttonRenderer;  // cap whose first blend shape is "pressed"; may be absent

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("clickSound", clickSound)("buttonRenderer", buttonRenderer);
    }
    static void Methods(engine::MethodTable<OpenWagonButton2>& m) {
        InterObject::Methods(m);
        m("Release", &OpenWagonButton2::Release);
    }

    // Opens the scare wagon on this object or its parents, then clicks; the cap dips in for a moment.
    void Interact() override;
    // Lets the cap back up.
    void Release();
};
