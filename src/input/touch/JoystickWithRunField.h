#pragma once

#include "input/touch/Joystick.h"
#include "input/touch/RunField.h"

namespace Vesk {

// A joystick with a run field above it: sliding the stick finger into the field runs, and
// the field fades with the stick.
class JoystickWithRunField : public Joystick {
public:
    engine::Ref<RunField> runField;  // the field the finger slides into

    void Fields(engine::FieldVisitor& v) override;

    void Awake() override;

    void FadingJoystick() override;
    void ChangeJoystickAlpha(float alpha) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    engine::Image* imageRunField() const { return _imageRunField.get(); }

private:
    engine::Ref<engine::Image> _imageRunField;
    float _currentColorAlphaField = 0.0f;  // velocity of the field's own fade-in
};

}  // namespace Vesk
