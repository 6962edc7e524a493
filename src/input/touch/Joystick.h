#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace Vesk {

// The on-screen move stick. The base jumps to the finger (unless fixed), the knob follows the
// finger inside the base, and after release the stick fades out before it returns to rest.
class Joystick : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IDragHandler {
public:
    engine::Ref<engine::Image> joystick;  // the base; its rectangle is the drag area
    engine::Ref<engine::Image> handle;    // the knob
    float timeToFadeIn = 0.5f;            // smoothing time of the fade, seconds
    bool fixedJoystick = false;           // the base stays put instead of jumping to the finger
    bool fadingJoystick = true;           // fade out after release

    engine::Event<engine::Vector2> OnJoystickDragged;  // move output, each axis -1..1, length <= 1

    void Fields(engine::FieldVisitor& v) override;

    void Awake() override;
    void Update() override;

    // Sets whether the base stays in place.
    void SetFixedJoystickState(bool isFixed) { fixedJoystick = isFixed; }
    // Sets whether the stick fades; shows (alpha 1) or hides (alpha 0) it at once.
    void SetFadingJoystickState(bool isFading);

    // Fades the released stick and returns it to rest once faded.
    virtual void FadingJoystick();
    // Applies an opacity to the base and the knob.
    virtual void ChangeJoystickAlpha(float alpha);
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    engine::Vector2 InputV() const { return _inputV; }
    engine::Color mainColor() const { return _mainColor; }
    engine::Vector2 StartJostick() const { return _startJostick; }
    bool doFade() const { return _doFade; }
    // The base's present opacity.
    float alpha() const;

protected:
    // Takes the base's present local position as its rest position.
    void TakeRestPosition();

    engine::Vector2 _inputV;
    engine::Color _mainColor = engine::Color::white();
    engine::Vector2 _startJostick;       // the base's rest position (local)
    float _currentColorAlpha = 0.0f;     // velocity of the alpha smoothing
    engine::Ref<engine::RectTransform> _background;
    bool _doFade = false;
    engine::Vector2 _restSize;           // base size when the rest position was taken
};

}  // namespace Vesk
