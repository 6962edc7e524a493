#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Enum.h"

namespace engine {

ENGINE_ENUM(ScaleMode, int, ConstantPixelSize = 0, ScaleWithScreenSize = 1)

// Sets the scale factor of the canvas on its object, so a layout made for one screen size
// fits others.
class CanvasScaler : public Behaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;                     // ConstantPixelSize: the factor itself
    Vector2 referenceResolution{800.0f, 600.0f};  // ScaleWithScreenSize: the size the layout was made for
    float matchWidthOrHeight = 0.0f;              // 0 follows the width, 1 the height, between blends

    void Fields(FieldVisitor& v) override;

    // The factor for a screen of this size.
    float ScaleFor(float width, float height) const;
};

}  // namespace engine
