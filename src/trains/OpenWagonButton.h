#pragma once

#include "interaction/InterObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/SkinnedMeshRenderer.h"

// The button on an openable wagon: a tap opens the wagon it sits on.
class OpenWagonButton : public InterObject {
public:
    engine::Ref<engine::AudioClip> clickSound;
    engine::Ref<engine::SkinnedMeshRenderer> buttonRenderer;  // cap whose first blend shape is "pressed"; may be absent

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("clickSound", clickSound)("buttonRenderer", buttonRenderer);
    }
    static void Methods(engine::MethodTable<OpenWagonButton>& m) {
        InterObject::Methods(m);
        m("Release", &OpenWagonButton::Release);
    }

    // Opens the wagon on this object or its parents, then clicks; the cap dips in for a moment.
    void Interact() override;
    // Lets the cap back up.
    void Release();

protected:
    // Opens the wagon this button sits on; false when it sits on none of its kind.
    virtual bool OpenWagon();
    // A stray button's warning: "<button>: '<object>' sits on no <wagon kind>".
    virtual const char* ButtonName() const { return "OpenWagonButton"; }
    virtual const char* WagonKind() const { return "openable wagon"; }
};
