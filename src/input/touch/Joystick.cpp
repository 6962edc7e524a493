/*
 * Turns a press and its drags into a move vector. A press stops the fade, moves the base unless it
 * is fixed, and runs the drag code at once, so a tap already gives output. A release sends a zero
 * vector and lets Update fade the stick, then put the base back at its stored rest position.
 * _doFade tells the two phases apart, and _mainColor carries the opacity from frame to frame.
 */
#include "input/touch/Joystick.h"

#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransformUtility.h"

namespace Vesk {

ENGINE_REGISTER(Vesk::Joystick);

void Joystick::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("joystick", joystick)("handle", handle)("timeToFadeIn", timeToFadeIn)("fixedJoystick", fixedJoystick)(
        "fadingJoystick", fadingJoystick);
}

void Joystick::Awake() {
    _mainColor = engine::Color::white();
    if (handle) handle->color = engine::Color::white();
    _background = joystick ? joystick->rectTransform() : nullptr;
    if (fadingJoystick) ChangeJoystickAlpha(0.0f);
    TakeRestPosition();
}

void Joystick::Update() {
    // A resized base (a new screen size or layout) has a new rest position.
    if (engine::RectTransform* base = _background.get(); base && base->rect().size() != _restSize)
        TakeRestPosition();
    FadingJoystick();
}

void Joystick::SetFadingJoystickState(bool isFading) {
    fadingJoystick = isFading;
    ChangeJoystickAlpha(isFading ? 0.0f : 1.0f);
}

void Joystick::FadingJoystick() {
    if (!_doFade) return;
    engine::RectTransform* base = _background.get();
    // Smoothing only creeps towards zero, so 0.01 counts as faded out. With fading off, the base
    // goes back on the first Update after release. _doFade stays set, so the base is put back
    // every frame until the next press.
    if (alpha() <= 0.01f || !fadingJoystick) {
        if (base) base->transform()->SetLocalPosition(engine::Vector3(_startJostick.x, _startJostick.y, 0.0f));
        return;
    }
    _mainColor.a = engine::Mathf::SmoothDamp(_mainColor.a, 0.0f, _currentColorAlpha, timeToFadeIn);
    ChangeJoystickAlpha(_mainColor.a);
}

void Joystick::ChangeJoystickAlpha(float a) {
    _mainColor.a = a;
    if (joystick) joystick->color = engine::Color(_mainColor.r, _mainColor.g, _mainColor.b, a);
    if (handle) handle->color = _mainColor;
}

void Joystick::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    _doFade = true;
    if (handle) handle->rectTransform()->SetAnchoredPosition(engine::Vector2());
    OnJoystickDragged.Invoke(engine::Vector2());
}

void Joystick::OnPointerDown(engine::PointerEventData& eventData) {
    _doFade = false;
    if (!fixedJoystick && _background)
        _background->transform()->SetPosition(engine::Vector3(eventData.position.x, eventData.position.y, 0.0f));
    // The base has to be moved before this, because OnDrag measures the finger relative to it.
    OnDrag(eventData);
    ChangeJoystickAlpha(1.0f);
}

void Joystick::OnDrag(engine::PointerEventData& eventData) {
    engine::RectTransform* base = _background.get();
    if (!base) return;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(base, eventData.position,
                                                                          eventData.pressEventCamera, local))
        return;
    const engine::Rect r = base->rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    // Half the base's size maps to 1: on a base 200 wide, a local x of 50 gives 50 / 200 * 2 =
    // 0.5. Longer vectors are cut to length 1, so (1, 1) becomes about (0.71, 0.71).
    engine::Vector2 v(local.x / r.width * 2.0f, local.y / r.height * 2.0f);
    if (v.magnitude() > 1.0f) v = v.normalized();
    _inputV = v;
    if (handle) handle->rectTransform()->SetAnchoredPosition(engine::Vector2(v.x * r.width / 2.0f, v.y * r.height / 2.0f));
    OnJoystickDragged.Invoke(v);
}

float Joystick::alpha() const {
    engine::Image* base = joystick.get();
    return base ? base->color.a : _mainColor.a;
}

void Joystick::TakeRestPosition() {
    engine::RectTransform* base = _background.get();
    if (!base) return;
    const engine::Vector3 p = base->transform()->localPosition();
    _startJostick = engine::Vector2(p.x, p.y);
    _restSize = base->rect().size();
}

}  // namespace Vesk
