#pragma once

#include <string>

#include "interaction/InterObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Coroutine.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"

// The button on a sound wagon's side: a tap plays the wagon's sound and, while it plays, shows
// in words what it sounds like, so the wagon can be told without the sound on too.
class WagonSoundButton : public InterObject {
public:
    engine::Ref<engine::AudioClip> clickSound;
    engine::Ref<engine::SkinnedMeshRenderer> buttonRenderer;  // cap whose first blend shape is "pressed"; may be absent
    engine::Ref<engine::TextMesh> caption;                    // label on the wagon; may be absent
    std::string captionText;                                  // what the wagon's sound is, shown while it plays

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("clickSound", clickSound)("buttonRenderer", buttonRenderer)("caption", caption)("captionText", captionText);
    }
    static void Methods(engine::MethodTable<WagonSoundButton>& m) {
        InterObject::Methods(m);
        m("Release", &WagonSoundButton::Release);
    }

    // A deactivated button stops its caption: it is ready again when it comes back.
    void OnDisable() override;

    // Clicks and plays the sound of the wagon on this object or its parents, with its caption;
    // ignored while that sound still plays.
    void Interact() override;
    // Lets the cap back up.
    void Release();

    // Whether the wagon's sound started by this button still plays.
    bool isPlaying() const { return _isPlaying; }

private:
    engine::Coroutine ShowCaption(float seconds);

    bool _isPlaying = false;
};
