#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// Base of the visible widgets: a colour and whether pointers stop on it.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;       // pointers that fall on it stop here
    Ref<Material> material;          // none: the default UI material

    void Fields(FieldVisitor& v) override;
    void Awake() override;

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;
    // Whether a screen point falls on it, seen through `camera` (null for overlays).
    virtual bool Raycast(Vector2 screen, const Camera* camera) const;
};

}  // namespace engine
