#pragma once

#include <vector>

#include "interaction/IItemTarget.h"
#include "interaction/InterObject.h"
#include "platform/core/Engine.h"
#include "platform/render/Texture2D.h"

// A wall mark on a wagon of the coin level: the spray paints it with the picture of its
// wagon's kind, once.
class WallMarkLevel3 : public InterObject, public IItemTarget {
public:
    std::vector<engine::Ref<engine::Texture2D>> texturesByType;  // picture per wagon kind, by its value

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("texturesByType", texturesByType);
    }
    static void Methods(engine::MethodTable<WallMarkLevel3>& m) {
        InterObject::Methods(m);
        m("MarkWall", &WallMarkLevel3::MarkWall);
    }

    void Awake() override;

    // Paints the mark.
    void Interact() override { MarkWall(); }
    // Shows the kind of the wagon it is on and takes no more paint; the first mark of the run
    // brings a dialog.
    void MarkWall();
    // The spray's paint.
    bool ReceiveItem(HandItem& item) override;

    // Magenta crosshair, outlined like any interactable.
    AimReaction GetAimReaction() override { return {{1.0f, 0.0f, 1.0f, 1.0f}, this}; }

    // Whether a mark has been painted in this run of the program.
    static bool FirstMarkPainted() { return firstMarkPainted.value; }

protected:
    engine::Ref<engine::Renderer> _wallRenderer;  // its own renderer

private:
    static engine::RunStatic<bool> firstMarkPainted;
};
