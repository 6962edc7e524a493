#pragma once

#include "platform/core/Enum.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

ENGINE_ENUM(ImageType, int, Simple = 0, Sliced = 1, Tiled = 2, Filled = 3)
ENGINE_ENUM(FillMethod, int, Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4)

// A picture (or a plain coloured rectangle when it has no sprite). A sliced image keeps its
// sprite's border at its size (one sprite pixel is one canvas unit, divided by
// `pixelsPerUnitMultiplier`) and stretches only the middle.
class Image : public Graphic {
public:
    Ref<Sprite> sprite;                         // none: a plain rectangle of `color`
    ImageType type = ImageType::Simple;         // "imageType" in scene files ("type" names the component)
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;                         // edge or corner the fill starts from
    bool fillClockwise = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.0f;       // sliced: larger values draw the border thinner

    void Fields(FieldVisitor& v) override;

    // How much of a Filled image shows (0..1).
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

private:
    float _fillAmount = 1.0f;
};

}  // namespace engine
