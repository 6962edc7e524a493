#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace engine {

// Draws a border around the graphic on the same object (while enabled).
class Outline : public Behaviour {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};   // pixels
    bool useGraphicAlpha = true;          // the border fades with the graphic

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
