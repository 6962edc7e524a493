/*
 * Keeps a flag for whether the pointer is over this rectangle and shows the outline to match.
 * Presses and drags test the position through Track, while a release or disabling clears the flag.
 * Both paths end in SetInRunField, so flag and outline change together.
 */
#include "input/touch/RunField.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectTransformUtility.h"

namespace Vesk {

ENGINE_REGISTER(Vesk::RunField);

void RunField::Awake() {
    _fieldRectTransform = GetComponent<engine::RectTransform>();
    _runFieldOutline = GetComponent<engine::Outline>();
}

// A hidden field (running not possible) must not keep the player sprinting.
void RunField::OnDisable() { SetInRunField(false); }

void RunField::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    SetInRunField(false);
}

void RunField::Track(const engine::PointerEventData& eventData) {
    engine::RectTransform* rect = _fieldRectTransform.get();
    // Without a rectangle the pointer counts as outside.
    SetInRunField(rect && engine::RectTransformUtility::RectangleContainsScreenPoint(rect, eventData.position,
                                                                                    eventData.pressEventCamera));
}

void RunField::SetInRunField(bool inside) {
    _inRunField = inside;
    if (engine::Outline* outline = _runFieldOutline.get()) outline->SetEnabled(inside);
}

}  // namespace Vesk
