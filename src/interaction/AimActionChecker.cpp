#include "interaction/AimActionChecker.h"

#include "characters/Dog.h"
#include "characters/InspectorController.h"
#include "interaction/InterObject.h"
#include "interaction/ItemPickup.h"
#include "platform/core/Application.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touchscreen.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "puzzles/ClawButton.h"
#include "puzzles/CoinBox.h"
#include "puzzles/WallMarkLevel3.h"

ENGINE_REGISTER(AimActionChecker);

namespace {
const engine::Color kClawColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const engine::Color kPickupColor{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kEnemyColor{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kWallMarkColor{1.0f, 0.0f, 1.0f, 1.0f};
const engine::Color kInteractColor{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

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

    engine::GameObject* target = _currentHit.collider()->gameObject();
    if (target->GetComponent<ClawButton>()) {
        ClearPreviousTarget();
        if (!aimUI) return;
        SetAimColor(kClawColor);
        SetBorderVisible(true);
    } else if (ItemPickup* pickup = target->GetComponent<ItemPickup>()) {
        SetAimColor(kPickupColor);
        SetBorderVisible(true);
        // The pickup keeps its outline tween running while it stays aimed at.
        if (_currentPickup.get() != pickup) {
            ClearPreviousTarget();
            _currentPickup = pickup;
            pickup->SetOutline(true);
        }
    } else if (target->GetComponent<Dog>() || target->GetComponent<InspectorController>()) {
        ClearPreviousTarget();
        if (!aimUI) return;
        SetAimColor(kEnemyColor);
        SetBorderVisible(true);
    } else if (InterObject* interObject = target->GetComponent<InterObject>()) {
        // Other interactables restart their outline every frame, even when aimed at already.
        ClearPreviousTarget();
        if (!aimUI) return;
        if (dynamic_cast<CoinBox*>(interObject)) SetAimColor(kEnemyColor);
        else if (dynamic_cast<WallMarkLevel3*>(interObject)) SetAimColor(kWallMarkColor);
        else SetAimColor(kInteractColor);
        SetBorderVisible(true);
        _currentInteractable = interObject;
        interObject->SetOutline(true);
    } else {
        SetAimColor(_originalAimColor);
        SetBorderVisible(false);
        ClearPreviousTarget();
    }
}

void AimActionChecker::DetectTaps() {
    engine::Touchscreen* screen = engine::Touchscreen::current();
    int touchCount = screen ? screen->touchCount() : 0;

    engine::Mouse* mouse = engine::Mouse::current();
    if (mouse && mouse->leftButton().wasPressedThisFrame() && touchCount == 0) TapAction.Invoke(_currentHit);

    if (!screen) return;
    // One press record for every finger: a left-half touch that ends ends a right-half press.
    const std::vector<engine::Touch>& touches = screen->touches();
    const float minX = screenPercentage * static_cast<float>(engine::Screen::width());
    for (const engine::Touch& touch : touches) {
        if (touch.beganThisFrame && touch.position.x >= minX) {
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
