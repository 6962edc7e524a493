#pragma once

#include "platform/core/CallList.h"
#include "platform/core/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {

ENGINE_ENUM(SliderDirection, int, LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3)

// A value between a minimum and a maximum, set by dragging along the slider.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Ref<RectTransform> fillRect;       // stretched to the value
    Ref<RectTransform> handleRect;     // placed at the value
    SliderDirection direction = SliderDirection::LeftToRight;
    CallList onValueChangedCalls;      // set in the scene as "onValueChanged"; gets the new value
    Event<float> onValueChanged;       // listeners added by code

    void Fields(FieldVisitor& v) override;
    static void Methods(MethodTable<Slider>& m);
    void Awake() override;

    float minValue() const { return _minValue; }
    void SetMinValue(float v);
    float maxValue() const { return _maxValue; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);
    float value() const { return _value; }
    // Clamps (and rounds for whole numbers), then tells the listeners when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }
    void OnMove(MoveDirection direction) override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
};

}  // namespace engine
