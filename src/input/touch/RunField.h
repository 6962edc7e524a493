#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/Outline.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace Vesk {

// The area the joystick finger slides into to run; outlined while the finger is inside.
class RunField : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IDragHandler {
public:
    void Awake() override;
    void OnDisable() override;

    void OnPointerDown(engine::PointerEventData& eventData) override { Track(eventData); }
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override { Track(eventData); }

    // Whether the finger is inside the field (read as the sprint flag).
    bool InRunField() const { return _inRunField; }

private:
    void Track(const engine::PointerEventData& eventData);
    void SetInRunField(bool inside);

    engine::Ref<engine::RectTransform> _fieldRectTransform;
    engine::Ref<engine::Outline> _runFieldOutline;
    bool _inRunField = false;
};

}  // namespace Vesk
