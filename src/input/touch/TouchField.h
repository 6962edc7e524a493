#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEventData.h"

namespace Vesk {

// The look area: follows the finger (or the mouse) that pressed it and reports how far it
// moved since the last frame. Another finger that lands on it meanwhile (a tap to use what the
// crosshair shows) neither takes the look over nor ends it when lifted.
class TouchField : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    void Update() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // Finger movement in pixels since the last frame.
    engine::Vector2 touchDist();
    // The movement as look input: (x, -y).
    engine::Vector2 GetSwipeDirection();
    bool isPressed() const { return _isPressed; }

private:
    // Measures this frame's movement once, whoever asks first (this field or a reader).
    void Poll();
    // Whether fingers are followed (a phone with a touchscreen) rather than the mouse.
    static bool FollowsTouches();
    // Whether the finger that pressed the field is still on the screen; a press whose release
    // never arrived (the field was hidden meanwhile) gives way to the next finger.
    bool PressingFingerHeld() const;

    engine::Vector2 _touchDist;
    engine::Vector2 _pointerOld;
    bool _isPressed = false;
    int _touchControl = -1;  // id of the finger followed, -1 for none yet
    int _pressPointer = 0;   // the UI pointer that pressed the field, while pressed
    int _polledFrame = -1;   // frame whose movement _touchDist holds
};

}  // namespace Vesk
