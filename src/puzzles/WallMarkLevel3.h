#pragma once

#include <vector>

#include "interaction/InterObject.h"
#include "platform/render/Texture2D.h"

// A wall mark on a wagon of the coin level, painted with the spray. The crosshair shows it in
// magenta; the painting comes with the mark puzzles.
class WallMarkLevel3 : public InterObject {
public:
    std::vector<engine::Ref<engine::Texture2D>> texturesByType;  // picture per wagon kind, by its value

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("texturesByType", texturesByType);
    }

protected:
    engine::Ref<engine::Renderer> _wallRenderer;  // its own renderer
};
