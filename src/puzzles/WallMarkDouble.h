#pragma once

#include "interaction/InterObject.h"
#include "platform/render/Texture2D.h"
#include "trains/IPaintedMark.h"

// The mark on a sound wagon: each use flips it between its true and its false picture.
class WallMarkDouble : public InterObject, public IPaintedMark {
public:
    engine::Ref<engine::Texture2D> texturesTrue;   // shown while true
    engine::Ref<engine::Texture2D> texturesFalse;  // shown while false
    bool isTrue = false;

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("texturesTrue", texturesTrue)("texturesFalse", texturesFalse)("isTrue", isTrue);
    }
    static void Methods(engine::MethodTable<WallMarkDouble>& m) { InterObject::Methods(m); }

    void Awake() override;

    // Flips the mark and shows the matching picture.
    void Interact() override;
    bool IsMarked() const override { return isTrue; }

private:
    engine::Ref<engine::Renderer> _renderer;
};
