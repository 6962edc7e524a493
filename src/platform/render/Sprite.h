#pragma once

#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/render/Texture2D.h"

namespace engine {

// Widths of a sprite's edges (pixels) that a sliced image keeps unstretched.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// A region of a texture drawn by images. Loading a sprite by name loads the image file of
// that name whole; a text file beside it with the extension ".border" holds the widths of its
// unstretched edges (left, bottom, right, top in pixels) for sliced images.
class Sprite : public Asset {
public:
    Ref<Texture2D> texture;        // the image it shows
    Rect rect;                     // region of the texture in pixels
    Vector2 pivot{0.5f, 0.5f};     // normalised point of the region that is its origin
    float pixelsPerUnit = 100.0f;  // texture pixels per world unit
    SpriteBorder border;           // edges kept at their size by sliced images

    // Size in world units.
    Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

    // A new sprite over `texture` (the whole texture when `rect` is empty); freed with the engine.
    // Reads a border file's "left bottom right top"; false with the reason when it is not that.
    static bool ParseBorder(const std::string& text, SpriteBorder& border, std::string& error);

    static Sprite* Create(Texture2D* texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
};

}  // namespace engine
