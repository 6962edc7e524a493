#pragma once

#include "interaction/AimReaction.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

class IAimTarget;
class InterObject;

// Tap subscribers hear the crosshair's ray hit of the frame of the tap.
using OnTap = engine::Event<const engine::RaycastHit&>;

// The crosshair: every frame casts a short ray through the screen centre, colours the
// crosshair by what it meets and outlines it; a tap on the right of a touchscreen, or a left
// click, fires TapAction with that hit.
class AimActionChecker : public engine::Behaviour {
public:
    float minSwipeDelta = 20.0f;            // screen pixels a touch may move and still be a tap
    float screenPercentage = 0.5f;          // a touch counts only from this fraction of the width on (0..1)
    float aimDistance = 3.0f;               // length of the aim ray, world units
    engine::Ref<engine::Image> aimUI;       // the crosshair
    engine::Ref<engine::Image> aimBorderUI; // frame shown while something usable is aimed at

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("minSwipeDelta", minSwipeDelta)("screenPercentage", screenPercentage)("aimDistance", aimDistance)(
            "aimUI", aimUI)("aimBorderUI", aimBorderUI);
    }

    // Fired with this frame's ray hit on every tap; subscribers run in subscription order.
    OnTap TapAction;

    // Takes the main camera and the crosshair's first colour.
    void Start() override;
    // Aims, then looks for taps.
    void Update() override;

    // This frame's aim result (no collider after a miss).
    const engine::RaycastHit& currentHit() const { return _currentHit; }

private:
    void Aim();
    // The aim target of highest precedence on the object, or null; its reaction in `reaction`.
    static IAimTarget* AimTargetOn(const engine::GameObject& object, AimReaction& reaction);
    void DetectTaps();
    // Switches the outline of the current target off and forgets it.
    void ClearPreviousTarget();
    void SetAimColor(engine::Color color);
    void SetBorderVisible(bool visible);

    engine::Vector2 _pointerDownPos;
    bool _isPressed = false;
    engine::Ref<engine::Camera> _playerCamera;
    engine::RaycastHit _currentHit;
    engine::Color _originalAimColor = engine::Color::white();
    engine::Ref<InterObject> _currentPickup;        // outlined and kept while aimed at
    engine::Ref<InterObject> _currentInteractable;  // outlined anew every frame
};
