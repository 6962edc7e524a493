/*
 * Turns gamepad actions into moves, submits and cancels on the current event system, once per
 * frame. Awake creates the actions, enabling and disabling the component switches them, and
 * OnDestroy disposes of them. Update handles cancel first, then a missing selection, and only then
 * moves and submits.
 */
#include "input/GamepadUINavigation.h"

#include "platform/core/Fields.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/EventSystem.h"

namespace Vesk::Input {

ENGINE_REGISTER(Vesk::Input::GamepadUINavigation);

void GamepadUINavigation::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("firstSelected", firstSelected)("onCancel", onCancelCalls);
    v("moveDeadzone", moveDeadzone)("repeatDelay", repeatDelay)("repeatRate", repeatRate);
}

void GamepadUINavigation::Awake() { _actions = std::make_unique<UIInputActions>(); }

void GamepadUINavigation::OnEnable() {
    if (_actions) _actions->Enable();
}

void GamepadUINavigation::OnDisable() {
    if (_actions) _actions->Disable();
    // Clears the repeat state, so a direction held while disabling does not carry over.
    _repeat.Reset();
}

void GamepadUINavigation::OnDestroy() {
    if (_actions) _actions->Dispose();
    _actions.reset();
}

bool GamepadUINavigation::SelectFirst(engine::EventSystem& events) {
    for (const engine::Ref<engine::GameObject>& go : firstSelected) {
        if (!engine::EventSystem::IsUsable(go.get())) continue;
        events.SetSelectedGameObject(go.get());
        return true;
    }
    return events.SelectFirst();
}

void GamepadUINavigation::Update() {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!_actions || !events || !events->sendNavigationEvents) return;
    // Copied every frame, so changed settings apply at once.
    _repeat.moveDeadzone = moveDeadzone;
    _repeat.repeatDelay = repeatDelay;
    _repeat.repeatRate = repeatRate;
    // Menus work while the level stands still.
    const engine::MoveDirection step =
        _repeat.Update(_actions->Navigate().ReadValue<engine::Vector2>(), engine::Time::unscaledDeltaTime());
    const bool submit = _actions->Submit().WasPerformedThisFrame();
    if (_actions->Cancel().WasPerformedThisFrame()) {
        events->Cancel();
        onCancelCalls.Invoke();
        // A move or submit made in the same frame as a cancel is dropped.
        return;
    }
    if (step == engine::MoveDirection::None && !submit) return;
    if (!events->HasUsableSelection()) {
        SelectFirst(*events);
        // The press is used up here; otherwise A would also activate the widget just selected.
        return;
    }
    if (step != engine::MoveDirection::None) events->Navigate(step);
    // Comes after the move, so with both in one frame it acts on the resulting selection.
    if (submit) events->Submit();
}

}  // namespace Vesk::Input
