/*
 * Makes sprites from textures and registers a loader so that an image file can be loaded directly
 * as a Sprite. The loader decodes the file with Texture2D::Load, wraps it with Create, and then
 * looks for a border file beside it. A failed image gives null with the error set, while a bad
 * border file is only logged and leaves the sprite usable.
 */
#include "platform/render/Sprite.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Sprite);

namespace {

// The border file beside an image, if there is one; a bad one is reported and ignored.
void LoadBorder(const std::string& imagePath, Sprite& sprite) {
    // For "hero.png" this is "hero.border".
    const std::string path = std::filesystem::path(imagePath).replace_extension(".border").string();
    std::ifstream in(path);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!Sprite::ParseBorder(text.str(), sprite.border, error)) Debug::LogError(path + ": " + error + "; the sprite stretches whole");
}

// A sprite by name is the image file of that name, whole.
const bool s_loader = [] {
    Resources::RegisterLoader(typeid(Sprite), {".png", ".jpg", ".jpeg", ".tga"},
                              [](const std::string& path, std::string& error) -> Object* {
                                  Texture2D* texture = Texture2D::Load(path, error);
                                  if (!texture) return nullptr;
                                  Sprite* sprite = Sprite::Create(texture);
                                  LoadBorder(path, *sprite);
                                  return sprite;
                              });
    return true;
}();

}  // namespace

bool Sprite::ParseBorder(const std::string& text, SpriteBorder& border, std::string& error) {
    std::istringstream in(text);
    SpriteBorder b;
    std::string rest;
    // The second test succeeds when text is left over, so "4 4 4 4" passes while "4 4 4" and "4 4
    // 4 4 px" are refused.
    if (!(in >> b.left >> b.bottom >> b.right >> b.top) || (in >> rest)) {
        error = "expected four numbers: left bottom right top";
        return false;
    }
    if (b.left < 0 || b.bottom < 0 || b.right < 0 || b.top < 0) {
        error = "border widths cannot be negative";
        return false;
    }
    // Parsing works on a local value, so the caller's border is unchanged after a failure.
    border = b;
    return true;
}

Sprite* Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    auto* s = new Sprite();
    s->texture = texture;
    if (texture) s->SetName(texture->name());
    // A zero or negative size selects the whole texture; without a texture the region stays empty.
    if (rect.width <= 0.0f || rect.height <= 0.0f) {
        rect = texture ? Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())) : Rect{};
    }
    s->rect = rect;
    s->pivot = pivot;
    // size() divides by this, so zero or less falls back to 100, where a 200 pixel wide region
    // measures 2 units.
    s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    Resources::Adopt(s);
    return s;
}

}  // namespace engine
