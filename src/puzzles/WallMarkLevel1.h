#pragma once

#include "interaction/IItemTarget.h"
#include "interaction/InterObject.h"
#include "platform/render/Texture2D.h"
#include "puzzles/WallMarkType.h"

// A picture painted on a wagon of the picture level. The spray repaints it with another of the
// level's pictures and asks the scene's picture puzzle to check; a tap without the spray does
// nothing.
class WallMarkLevel1 : public InterObject, public IItemTarget {
public:
    WallMarkType wallMarkType = WallMarkType::Wagon1;  // the wagon the mark belongs to
    engine::Ref<engine::Texture2D> currentTexture;     // the picture shown; on the first frame, its material's

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("wallMarkType", wallMarkType)("currentTexture", currentTexture);
    }
    static void Methods(engine::MethodTable<WallMarkLevel1>& m) {
        InterObject::Methods(m);
        m("MarkWall", &WallMarkLevel1::MarkWall);
    }

    // Takes its own renderer and the picture its material shows.
    void Start() override;

    // The spray's paint: repaints the mark, then the scene's puzzle checks quietly.
    bool ReceiveItem(HandItem& item) override;
    // Shows one of the level's pictures, never the one shown now.
    void MarkWall();

private:
    engine::Ref<engine::Renderer> _wallRenderer;  // its own renderer
};
