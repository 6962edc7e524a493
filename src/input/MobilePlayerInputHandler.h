#pragma once

#include "input/PlayerInputHandler.h"
#include "platform/ui/Button.h"

namespace Vesk {
class Joystick;
class RunField;
class TouchField;
class LeanField;
}  // namespace Vesk

namespace Vesk::Input {
class IPlayerFeatures;
}

namespace Vesk::Input::PlayerInput {

// Touch handler, fed by the on-screen controls. Touch look is already a per-frame distance in
// pixels, so its time factor is a constant.
class MobilePlayerInputHandler : public PlayerInputHandler {
public:
    engine::Ref<engine::Behaviour> _player;   // the body (an IPlayerFeatures) whose features decide which controls show
    engine::Ref<Joystick> _joystick;          // move input
    engine::Ref<RunField> _runField;          // sprint while the finger is inside
    engine::Ref<TouchField> _touchField;      // look input
    engine::Ref<LeanField> _leanRight;        // hold to lean right
    engine::Ref<LeanField> _leanLeft;         // hold to lean left
    engine::Ref<engine::Button> _sitButton;   // crouch toggle
    engine::Ref<engine::Button> _jumpButton;  // jump
    bool IsAvailableRunState = false;         // whether the player has a run state (set on the first frame)

    void Fields(engine::FieldVisitor& v) override;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The reads take this frame's touches even when the reader updates before this handler.
    float CalculatedHorizontalLookDirection() override;
    float CalculatedVerticalLookDirection() override;
    bool IsSprint() override;
    // The constant 0.01 that turns pixels into look input.
    float DeltaTimeMultiplier() override { return 0.01f; }
    // Takes move input from another joystick and sprint from its run field.
    void SetJoystickWithRunField(Joystick* joystick, RunField* runField);
    // Shows or hides both lean fields.
    void ShowLeanButtons(bool show);
    // Shows only the controls whose feature the player has.
    void ActiveButtons();

private:
    // The per-frame step: look from the touch field, sprint from the run field, and whether the
    // run field shows. Runs once a frame, on the first read or in Update.
    void Refresh();
    // The body's features, or null when there is no body.
    IPlayerFeatures* Features() const;
    void Subscribe();
    void Unsubscribe();

    bool _subscribed = false;
    int _refreshedFrame = -1;
    engine::Ref<Joystick> _subscribedJoystick;  // the joystick the move input listens to
};

}  // namespace Vesk::Input::PlayerInput
