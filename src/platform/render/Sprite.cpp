#include "platform/render/Sprite.h"

#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Sprite);

namespace {

// A sprite by name is the image file of that name, whole.
const bool s_loader = [] {
    Resources::RegisterLoader(typeid(Sprite), {".png", ".jpg", ".jpeg", ".tga"},
                              [](const std::string& path, std::string& error) -> Object* {
                                  Texture2D* texture = Texture2D::Load(path, error);
                                  return texture ? Sprite::Create(texture) : nullptr;
                              });
    return true;
}();

}  // namespace

Sprite* Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    auto* s = new Sprite();
    s->texture = texture;
    if (texture) s->SetName(texture->name());
    if (rect.width <= 0.0f || rect.height <= 0.0f) {
        rect = texture ? Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())) : Rect{};
    }
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    Resources::Adopt(s);
    return s;
}

}  // namespace engine
