#pragma once

#include <vector>

#include "interaction/InterObject.h"
#include "platform/render/Texture2D.h"

// A wall mark on a wagon of the coin level, painted with the spray.
class WallMarkLevel3 : public InterObject {
public:
    std::vector<engine::Ref<engine::Texture2D>> texturesByType;  // picture per wagon kind, by its value

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("texturesByType", texturesByType);
    }

    // Magenta crosshair, outlined like any interactable.
    AimReaction GetAimReaction() override { return {{1.0f, 0.0f, 1.0f, 1.0f}, this}; }

protected:
    engine::Ref<engine::Renderer> _wallRenderer;  // its own renderer
};
