#pragma once

#include "interaction/InterObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"

// The yard's laptop: using it shows the mark over every wagon and lights its screen.
class Laptop : public InterObject {
public:
    engine::Ref<engine::Texture2D> usedTexture;  // the screen once used
    engine::Ref<engine::AudioClip> sound;        // played on each use

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("usedTexture", usedTexture)("sound", sound);
    }
    static void Methods(engine::MethodTable<Laptop>& m) {
        InterObject::Methods(m);
        m("PlayDialog", &Laptop::PlayDialog);
    }

    void Awake() override;

    // Shows the wagons' marks; the dialog follows a second later.
    void Interact() override;
    // Queues the marks dialog, the first time only.
    void PlayDialog();

private:
    engine::Ref<engine::Renderer> _meshRenderer;
    bool _dialogPlayed = false;
};
