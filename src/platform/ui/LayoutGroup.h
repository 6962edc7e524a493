#pragma once

#include "platform/core/Behaviour.h"
#include "platform/render/TextAnchor.h"

namespace engine {

// Space kept free inside a rectangle's edges, in widget units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    void Fields(FieldVisitor& v) { v("left", left)("right", right)("top", top)("bottom", bottom); }
};

// Places the active children of its object in a row or a column, each at its own size, in
// hierarchy order. Base of HorizontalLayoutGroup and VerticalLayoutGroup.
class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    float spacing = 0.0f;                          // between neighbours
    TextAnchor childAlignment = TextAnchor::UpperLeft;  // where the children sit when they leave room

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Moves the children into place (the engine does this before every layout pass).
    void Arrange();

protected:
    explicit LayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    bool _vertical;
};

}  // namespace engine
