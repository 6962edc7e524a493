#include "interaction/AimActionChecker.h"

#include <vector>

#include "interaction/IAimTarget.h"
#include "input/touch/TouchField.h"
#include "interaction/InterObject.h"
#include "platform/core/Cursor.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touchscreen.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UICalls.h"

ENGINE_REGISTER(AimActionChecker);

void AimActionChecker::Start() {
    _playerCamera = engine::Camera::main();
    if (aimUI) _originalAimColor = aimUI->color;
}

void AimActionChecker::Update() {
    Aim();
    DetectTaps();
}

void AimActionChecker::Aim() {
    if (!_playerCamera) return;
    // Whole pixels, as the screen centre of an odd-sized screen rounds down.
    engine::Vector3 centre(static_cast<float>(engine::Screen::width() / 2), static_cast<float>(engine::Screen::height() / 2),
                           0.0f);
    engine::Ray ray = _playerCamera->ScreenPointToRay(centre);
    _currentHit = engine::RaycastHit();
    if (!engine::Physics::Raycast(ray, _currentHit, aimDistance, engine::Physics::DefaultRaycastLayers)) {
        _currentHit = engine::RaycastHit();
        if (aimUI) aimUI->color = _originalAimColor;
        ClearPreviousTarget();
        SetBorderVisible(false);
        return;
    }

    AimReaction reaction;
    if (!AimTargetOn(*_currentHit.collider()->gameObject(), reaction)) {
        SetAimColor(_originalAimColor);
        SetBorderVisible(false);
        ClearPreviousTarget();
        return;
    }
    if (reaction.keepOutline) {
        SetAimColor(reaction.color);
        SetBorderVisible(true);
        // A pickup keeps its outline tween running while it stays aimed at.
        if (_currentPickup.get() != reaction.outline) {
            ClearPreviousTarget();
            _currentPickup = reaction.outline;
            if (reaction.outline) reaction.outline->SetOutline(true);
        }
        return;
    }
    // Other targets restart their outline every frame, even when aimed at already.
    ClearPreviousTarget();
    if (!aimUI) return;
    SetAimColor(reaction.color);
    SetBorderVisible(true);
    if (reaction.outline) {
        _currentInteractable = reaction.outline;
        reaction.outline->SetOutline(true);
    }
}

IAimTarget* AimActionChecker::AimTargetOn(const engine::GameObject& object, AimReaction& reaction) {
    IAimTarget* best = nullptr;
    // Runs every frame the crosshair rests on something: no list is built.
    for (engine::Component* component : object.components()) {
        auto* target = dynamic_cast<IAimTarget*>(component);
        if (!target) continue;
        AimReaction candidate = target->GetAimReaction();
        if (best && candidate.precedence <= reaction.precedence) continue;
        best = target;
        reaction = candidate;
    }
    return best;
}

namespace {

// The event system's pointer id of the mouse.
constexpr int kMousePointer = -1;

// Whether a press on `top` works an on-screen control (the JUMP or SIT button, a lean field, a
// slot, a panel's button) rather than the view: the look area takes taps. With `evenHidden` a
// control counts although a click on it has hidden it since (Resume closes its panel).
bool IsControl(engine::GameObject* top, bool evenHidden) {
    for (engine::Transform* t = top ? top->transform() : nullptr; t; t = t->parent()) {
        for (engine::Component* c : t->gameObject()->components()) {
            auto* b = dynamic_cast<engine::Behaviour*>(c);
            if (!b || (!evenHidden && !b->isActiveAndEnabled())) continue;
            if (dynamic_cast<engine::IPointerDownHandler*>(c) || dynamic_cast<engine::IPointerClickHandler*>(c))
                return !t->gameObject()->GetComponent<Vesk::TouchField>();
        }
    }
    return false;
}

// A finger or the mouse that lands on an on-screen control works that control and uses nothing
// in the world.
bool LandsOnControl(engine::Vector2 position) {
    std::vector<engine::RaycastResult> hits = engine::EventSystem::RaycastAll(position);
    return !hits.empty() && IsControl(hits.front().gameObject.get(), false);
}

// Whether this frame's left press of the mouse went to a control. The UI hears a press before
// the frame in which the mouse reports it, so its record of the press is the one to ask; without
// one, the press point now counts, which is the crosshair while the cursor is locked.
bool MousePressOnControl(const engine::Mouse& mouse) {
    if (const engine::PointerEventData* press = engine::EventSystem::pointerData(kMousePointer)) {
        const float since = engine::Time::unscaledTime() - press->clickTime;
        if (since <= engine::Time::unscaledDeltaTime() + 1e-4f) return IsControl(press->rawPointerPress.get(), true);
    }
    if (engine::Cursor::lockState() == engine::CursorLockMode::Locked)
        return LandsOnControl(engine::Vector2(static_cast<float>(engine::Screen::width() / 2),
                                              static_cast<float>(engine::Screen::height() / 2)));
    return LandsOnControl(mouse.position().ReadVector2());
}

}  // namespace

void AimActionChecker::DetectTaps() {
    engine::Touchscreen* screen = engine::Touchscreen::current();
    int touchCount = screen ? screen->touchCount() : 0;

    engine::Mouse* mouse = engine::Mouse::current();
    if (mouse && mouse->leftButton().wasPressedThisFrame() && touchCount == 0 && !MousePressOnControl(*mouse))
        TapAction.Invoke(_currentHit);
    // A gamepad uses what the crosshair shows with the right trigger or X.
    if (engine::Gamepad* pad = engine::Gamepad::current())
        if (pad->rightTrigger().wasPressedThisFrame() || pad->buttonWest().wasPressedThisFrame())
            TapAction.Invoke(_currentHit);

    if (!screen) return;
    // One press record for every finger: a left-half touch that ends ends a right-half press.
    const std::vector<engine::Touch>& touches = screen->touches();
    const float minX = screenPercentage * static_cast<float>(engine::Screen::width());
    for (const engine::Touch& touch : touches) {
        if (touch.beganThisFrame && touch.position.x >= minX && !LandsOnControl(touch.position)) {
            _isPressed = true;
            _pointerDownPos = touch.position;
        }
        if (touch.endedThisFrame() && _isPressed) {
            _isPressed = false;
            if (engine::Vector2::Distance(_pointerDownPos, touch.position) <= minSwipeDelta) TapAction.Invoke(_currentHit);
        }
    }
}

void AimActionChecker::ClearPreviousTarget() {
    if (_currentPickup) _currentPickup->SetOutline(false);
    _currentPickup = nullptr;
    if (_currentInteractable) _currentInteractable->SetOutline(false);
    _currentInteractable = nullptr;
}

void AimActionChecker::SetAimColor(engine::Color color) {
    if (aimUI) aimUI->color = color;
}

void AimActionChecker::SetBorderVisible(bool visible) {
    if (aimBorderUI) aimBorderUI->gameObject()->SetActive(visible);
}
