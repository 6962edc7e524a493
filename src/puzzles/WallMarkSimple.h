#pragma once

#include "interaction/IItemTarget.h"
#include "interaction/InterObject.h"
#include "platform/render/Texture2D.h"
#include "trains/IPaintedMark.h"

// A wall mark along the road: used (or sprayed), it shows its picture for good and the road
// level counts again.
class WallMarkSimple : public InterObject, public IItemTarget, public IPaintedMark {
public:
    engine::Ref<engine::Texture2D> textureToDraw;  // the picture it shows once marked
    bool isMarked = false;

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("textureToDraw", textureToDraw)("isMarked", isMarked);
    }
    static void Methods(engine::MethodTable<WallMarkSimple>& m) { InterObject::Methods(m); }

    void Awake() override;

    // Shows the picture, takes no more use, and tells the level.
    void Interact() override;
    // The spray's paint marks it like a use.
    bool ReceiveItem(HandItem& item) override;
    bool IsMarked() const override { return isMarked; }

    // Magenta crosshair, like the other paintable marks.
    AimReaction GetAimReaction() override { return {{1.0f, 0.0f, 1.0f, 1.0f}, this}; }

private:
    engine::Ref<engine::Renderer> _renderer;
};
