/*
 * Maps a value to a fraction of its range and back, to place the fill and handle and to read a
 * drag. Pointer, directional and code changes meet in Set, which clamps, stores, redraws and then
 * tells the listeners, in that order. Drawing works through the anchors of the two rectangles, so
 * the area of their parent is what the value spans.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UICalls.h"

namespace engine {

ENGINE_REGISTER(Slider);

void Slider::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("fillRect", fillRect)("handleRect", handleRect)("direction", direction)("minValue", _minValue)("maxValue", _maxValue);
    v("wholeNumbers", _wholeNumbers)("value", _value)("onValueChanged", onValueChangedCalls);
}

void Slider::Methods(MethodTable<Slider>& m) {
    m("SetValue", &Slider::SetValue)("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

void Slider::Awake() {
    Selectable::Awake();
    // Loading fills the fields directly, past Set; a value out of range is pulled in here without
    // telling listeners.
    _value = Clamp(_value);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // The limits may be given in reverse order, and the clamp needs the lower one first.
    float lo = Mathf::Min(_minValue, _maxValue), hi = Mathf::Max(_minValue, _maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    if (v == _value) {
        // The value can stand still while the range moves: with a minimum of 0 and a value of 1,
        // raising the maximum from 1 to 2 takes the fill from full to half.
        UpdateVisuals();
        return;
    }
    // Stored before the calls go out, so a listener reading value() sees the new one, and one that
    // sets the same value again ends at the test above.
    _value = v;
    UpdateVisuals();
    if (!notify) return;
    InvokeWithValue(onValueChangedCalls, CallArg(v));
    onValueChanged.Invoke(v);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    _minValue = _wholeNumbers ? std::round(v) : v;
    Set(_value, true);
}

void Slider::SetMaxValue(float v) {
    _maxValue = _wholeNumbers ? std::round(v) : v;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(_minValue, _maxValue)) return 0.0f;
    return Mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(_minValue, _maxValue, v)); }

void Slider::UpdateVisuals() {
    const int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // At a quarter, right to left, the fill runs from 0.75 to 1 and the handle sits at 0.75.
        // The other axis keeps its anchors.
        lo[axis] = reversed ? 1.0f - n : 0.0f;
        hi[axis] = reversed ? 1.0f : n;
        // The setter lays out the rectangles below too, so it is called on a real change only.
        if (lo != fill->anchorMin()) fill->SetAnchorMin(lo);
        if (hi != fill->anchorMax()) fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
        if (lo != handle->anchorMin()) handle->SetAnchorMin(lo);
        if (hi != handle->anchorMax()) handle->SetAnchorMax(hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The area the handle or the fill slides in, else the slider itself.
    RectTransform* area = nullptr;
    if (handleRect) area = handleRect->parentRect();
    if (!area && fillRect) area = fillRect->parentRect();
    if (!area) area = rectTransform();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData.position, eventData.pressEventCamera, local))
        return;
    Rect r = area->rect();
    const int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    float size = r.size()[axis];
    if (size <= 0.0f) return;
    // In an area from -100 to 100, a local 50 gives (50 + 100) / 200 = 0.75, or 0.25 once
    // reversed.
    float n = Mathf::Clamp01((local[axis] - r.min()[axis]) / size);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnMove(MoveDirection move) {
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // The tenth of the range is signed: with the limits in reverse order the step still leads
    // toward the maximum.
    float step = _wholeNumbers ? 1.0f : (_maxValue - _minValue) * 0.1f;
    int sign = 0;
    if (horizontal && move == MoveDirection::Right) sign = 1;
    if (horizontal && move == MoveDirection::Left) sign = -1;
    if (!horizontal && move == MoveDirection::Up) sign = 1;
    if (!horizontal && move == MoveDirection::Down) sign = -1;
    // Moves across the slider go on to navigation; while it is interactable, those along it are
    // used up here, even at the end of the range.
    if (sign == 0 || !IsInteractable()) {
        Selectable::OnMove(move);
        return;
    }
    SetValue(_value + step * static_cast<float>(reversed ? -sign : sign));
}

}  // namespace engine
