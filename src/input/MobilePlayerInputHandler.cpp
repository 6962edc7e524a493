/*
 * Turns touches on the on-screen controls into the input that the base handler holds. Move, jump,
 * sit and lean arrive as events, bound in OnEnable and released in OnDisable, while look and
 * sprint are polled by Refresh. Refresh does its work at most once a frame, from Update or from an
 * earlier read. The features of _player decide which controls show: Start sets them all up, and
 * Refresh keeps adjusting the run field.
 */
#include "input/MobilePlayerInputHandler.h"

#include "input/IPlayerFeatures.h"
#include "input/touch/Joystick.h"
#include "input/touch/LeanField.h"
#include "input/touch/RunField.h"
#include "input/touch/TouchField.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace Vesk::Input::PlayerInput {

ENGINE_REGISTER(Vesk::Input::PlayerInput::MobilePlayerInputHandler);

namespace {

// Skips an unset control, so a layout may leave one out. The whole game object is switched, not
// just the component.
void Show(engine::Component* c, bool show) {
    if (c) c->gameObject()->SetActive(show);
}

}  // namespace

void MobilePlayerInputHandler::Fields(engine::FieldVisitor& v) {
    PlayerInputHandler::Fields(v);
    v("_player", _player)("_joystick", _joystick)("_runField", _runField)("_touchField", _touchField)(
        "_leanRight", _leanRight)("_leanLeft", _leanLeft)("_sitButton", _sitButton)("_jumpButton", _jumpButton)(
        "IsAvailableRunState", IsAvailableRunState);
}

void MobilePlayerInputHandler::OnEnable() { Subscribe(); }

void MobilePlayerInputHandler::Start() {
    // The controls may come from a template apart from the body; then the scene's player serves.
    if (!_player) _player = dynamic_cast<engine::Behaviour*>(engine::Object::FindObjectOfType<IPlayerFeatures>());
    // Has to follow the lookup above, because without a player it hides the controls it manages.
    ActiveButtons();
}

void MobilePlayerInputHandler::Update() { Refresh(); }

void MobilePlayerInputHandler::OnDisable() { Unsubscribe(); }

float MobilePlayerInputHandler::CalculatedHorizontalLookDirection() {
    Refresh();
    return PlayerInputHandler::CalculatedHorizontalLookDirection();
}

float MobilePlayerInputHandler::CalculatedVerticalLookDirection() {
    Refresh();
    return PlayerInputHandler::CalculatedVerticalLookDirection();
}

bool MobilePlayerInputHandler::IsSprint() {
    Refresh();
    return PlayerInputHandler::IsSprint();
}

void MobilePlayerInputHandler::Refresh() {
    // The frame number is stored before the work, so if a reader asks in frame 120 ahead of
    // Update, the Update of frame 120 returns at once. A disabled or inactive handler leaves the
    // mark and the inputs as they were.
    if (!isActiveAndEnabled() || _refreshedFrame == engine::Time::frameCount()) return;
    _refreshedFrame = engine::Time::frameCount();
    if (TouchField* touch = _touchField.get()) SetLookInput(touch->GetSwipeDirection());
    RunField* runField = _runField.get();
    // Sprint is written even when there is no run field, as false, so a sprint begun on an earlier
    // field cannot stay on.
    SetSprintInput(runField && runField->InRunField());
    if (!runField) return;

    IPlayerFeatures* player = Features();
    // This can only narrow what ActiveButtons found: a player with a run state still loses the
    // field while CanRun is false, and below while climbing.
    if (!IsAvailableRunState || !player || !player->CanRun()) {
        Show(runField, false);
        return;
    }
    Show(runField, !player->IsClimbing());
}

void MobilePlayerInputHandler::SetJoystickWithRunField(Joystick* joystick, RunField* runField) {
    // The listener is taken off the joystick it was added to. The public _joystick may have been
    // changed since then, so it is no guide here.
    if (Joystick* old = _subscribedJoystick.get())
        old->OnJoystickDragged -= engine::Bind(static_cast<PlayerInputHandler*>(this), &PlayerInputHandler::SetMoveInput);
    _subscribedJoystick = nullptr;
    _joystick = joystick;
    _runField = runField;
    // While the handler is unsubscribed only the references change, and the next Subscribe binds
    // the new joystick. A null joystick leaves move input without a source.
    if (_subscribed && joystick) {
        joystick->OnJoystickDragged += engine::Bind(static_cast<PlayerInputHandler*>(this), &PlayerInputHandler::SetMoveInput);
        _subscribedJoystick = joystick;
    }
}

void MobilePlayerInputHandler::ShowLeanButtons(bool show) {
    Show(_leanRight.get(), show);
    Show(_leanLeft.get(), show);
}

// Without a player each condition is false, so sit, jump, run and both lean controls are hidden;
// the joystick and touch field are not affected. Call it again when the player's features change,
// since Refresh relies on the stored IsAvailableRunState.
void MobilePlayerInputHandler::ActiveButtons() {
    IPlayerFeatures* player = Features();
    Show(_sitButton.get(), player && player->HasSitState());
    Show(_jumpButton.get(), player && player->HasJumpState());
    IsAvailableRunState = player && player->HasRunState();
    Show(_runField.get(), IsAvailableRunState);
    ShowLeanButtons(player && player->HasLeanState());
}

// Gives null both for an empty reference and for a behaviour that does not implement
// IPlayerFeatures, so callers need only one test.
IPlayerFeatures* MobilePlayerInputHandler::Features() const { return dynamic_cast<IPlayerFeatures*>(_player.get()); }

void MobilePlayerInputHandler::Subscribe() {
    // Keeps a repeated call from adding the listeners twice.
    if (_subscribed) return;
    _subscribed = true;
    auto* self = static_cast<PlayerInputHandler*>(this);
    if (engine::Button* jump = _jumpButton.get()) jump->onClick += engine::Bind(self, &PlayerInputHandler::SetJumpInput);
    if (engine::Button* sit = _sitButton.get()) sit->onClick += engine::Bind(self, &PlayerInputHandler::SetSitInput);
    if (LeanField* right = _leanRight.get())
        right->OnLeanDirectionChange += engine::Bind(self, &PlayerInputHandler::SetLeanDirection);
    if (LeanField* left = _leanLeft.get())
        left->OnLeanDirectionChange += engine::Bind(self, &PlayerInputHandler::SetLeanDirection);
    if (Joystick* joystick = _joystick.get()) {
        joystick->OnJoystickDragged += engine::Bind(self, &PlayerInputHandler::SetMoveInput);
        _subscribedJoystick = joystick;
    }
}

// Only this handler's own listeners go; others on the same widgets stay.
void MobilePlayerInputHandler::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    // Delegates are built anew for removal, so object and method must be the same pairs as in
    // Subscribe.
    auto* self = static_cast<PlayerInputHandler*>(this);
    if (engine::Button* jump = _jumpButton.get()) jump->onClick -= engine::Bind(self, &PlayerInputHandler::SetJumpInput);
    if (engine::Button* sit = _sitButton.get()) sit->onClick -= engine::Bind(self, &PlayerInputHandler::SetSitInput);
    if (LeanField* right = _leanRight.get())
        right->OnLeanDirectionChange -= engine::Bind(self, &PlayerInputHandler::SetLeanDirection);
    if (LeanField* left = _leanLeft.get())
        left->OnLeanDirectionChange -= engine::Bind(self, &PlayerInputHandler::SetLeanDirection);
    if (Joystick* joystick = _subscribedJoystick.get())
        joystick->OnJoystickDragged -= engine::Bind(self, &PlayerInputHandler::SetMoveInput);
    _subscribedJoystick = nullptr;
}

}  // namespace Vesk::Input::PlayerInput
