#pragma once

#include "dialog/DialogType.h"
#include "interaction/InterObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Light.h"

// A wall switch for the light of its room: the light is the first child of the object named
// "lightPlace..." under the switch's parent. The first use may start a dialog.
class LightSwitcher : public InterObject {
public:
    DialogType dialogType = DialogType::None;     // dialog of the first use; None: none
    bool dialogPlayed = false;                    // the dialog was queued already
    engine::Ref<engine::AudioClip> switchSound;   // played on every use, at a random pitch

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("dialogType", dialogType)("dialogPlayed", dialogPlayed)("switchSound", switchSound);
    }

    // Outlines with its own mesh renderer, thinly, and remembers its rotation.
    void Awake() override;
    // Finds its light and switches it off; the switch turns to its neutral pose.
    void Start() override;

    // Flips the light and the switch, and queues the dialog of the first use.
    void Interact() override;

    // The light it switches, or null.
    engine::Light* light() const { return _light.get(); }

private:
    // Queues a dialog on the scene's dialog system (no callback, no camera, not forced).
    void QueueDialog(DialogType type);

    engine::Ref<engine::Light> _light;
    engine::Vector3 startEuler;  // local Euler angles on creation
};
