#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace Vesk {

// Added to a control while the layout is edited: drags it, but never off the screen.
class DraggableImage : public engine::Behaviour, public engine::IDragHandler {
public:
    void Awake() override;
    void OnDrag(engine::PointerEventData& eventData) override;

    // Whether moving the rectangle by `movement` keeps all four corners on the screen.
    bool StaysOnScreen(engine::Vector2 movement) const;

private:
    engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace Vesk
