#include "input/touch/JoystickWithRunField.h"

#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"

namespace Vesk {

ENGINE_REGISTER(Vesk::JoystickWithRunField);

void JoystickWithRunField::Fields(engine::FieldVisitor& v) {
    Joystick::Fields(v);
    v("runField", runField);
}

void JoystickWithRunField::Awake() {
    _imageRunField = runField ? runField->GetComponent<engine::Image>() : nullptr;
    Joystick::Awake();
    // The field only catches the stick's own finger, passed on from the drags.
    if (engine::Image* image = _imageRunField.get()) image->raycastTarget = false;
}

void JoystickWithRunField::FadingJoystick() {
    engine::Image* image = _imageRunField.get();
    if (image && alpha() <= 0.01f && runField && runField->InRunField()) {
        _mainColor.a = engine::Mathf::SmoothDamp(_mainColor.a, 1.0f, _currentColorAlphaField, timeToFadeIn);
        image->color = engine::Color(_mainColor.r, _mainColor.g, _mainColor.b, _mainColor.a);
    }
    Joystick::FadingJoystick();
}

void JoystickWithRunField::ChangeJoystickAlpha(float a) {
    Joystick::ChangeJoystickAlpha(a);
    if (engine::Image* image = _imageRunField.get()) image->color = _mainColor;
}

void JoystickWithRunField::OnPointerUp(engine::PointerEventData& eventData) {
    Joystick::OnPointerUp(eventData);
    if (engine::Image* image = _imageRunField.get()) image->raycastTarget = false;
    // The press belongs to the stick, so the field never hears this release itself; without
    // it a finger lifted inside the field would leave the player running.
    if (RunField* field = runField.get()) field->OnPointerUp(eventData);
}

void JoystickWithRunField::OnPointerDown(engine::PointerEventData& eventData) {
    Joystick::OnPointerDown(eventData);
    if (engine::Image* image = _imageRunField.get()) image->raycastTarget = true;
}

void JoystickWithRunField::OnDrag(engine::PointerEventData& eventData) {
    Joystick::OnDrag(eventData);
    if (RunField* field = runField.get()) field->OnDrag(eventData);
}

}  // namespace Vesk
