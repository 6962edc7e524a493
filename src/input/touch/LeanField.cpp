/*
 * Sends the field's side as a number when pressed, -1 for Left or 1 for Right, and 0 when
 * released. Nothing is sent while the press is held.
 */
#include "input/touch/LeanField.h"

#include "platform/core/TypeRegistry.h"

namespace Vesk {

ENGINE_REGISTER(Vesk::LeanField);

void LeanField::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("leanDirection", leanDirection);
}

void LeanField::OnPointerDown(engine::PointerEventData& eventData) {
    (void)eventData;
    OnLeanDirectionChange.Invoke(static_cast<float>(leanDirection));
}

void LeanField::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    OnLeanDirectionChange.Invoke(0.0f);
}

}  // namespace Vesk
