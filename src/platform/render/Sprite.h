#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/render/Texture2D.h"

namespace engine {

// A region of a texture drawn by images. Loading a sprite by name loads the image file of
// that name whole.
class Sprite : public Asset {
public:
    Ref<Texture2D> texture;        // the image it shows
    Rect rect;                     // region of the texture in pixels
    Vector2 pivot{0.5f, 0.5f};     // normalised point of the region that is its origin
    float pixelsPerUnit = 100.0f;  // texture pixels per world unit

    // Size in world units.
    Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

    // A new sprite over `texture` (the whole texture when `rect` is empty); freed with the engine.
    static Sprite* Create(Texture2D* texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
};

}  // namespace engine
