/*
 * Remembers the selected object and sends it navigation events, while pointer work is passed on to
 * the current UISystem. Enabling registers this object there, and current() asks the same UISystem
 * which event system is in charge. Navigate, Submit and Cancel reach handlers on the selected
 * object and are silenced together by sendNavigationEvents. Without a UISystem the pointer calls
 * do nothing and the queries return false, null or an empty list.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Fields.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UICalls.h"
#include "platform/ui/UISystem.h"

namespace engine {

ENGINE_REGISTER(EventSystem);

void EventSystem::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("firstSelectedGameObject", firstSelectedGameObject)("pixelDragThreshold", pixelDragThreshold);
    v("sendNavigationEvents", sendNavigationEvents);
}

void EventSystem::OnEnable() {
    if (UISystem* s = UISystem::current()) s->Register(this);
}

void EventSystem::OnDisable() {
    if (UISystem* s = UISystem::current()) s->Unregister(this);
}

void EventSystem::Start() {
    // A selection made before Start is kept.
    if (firstSelectedGameObject && !_selected) SetSelectedGameObject(firstSelectedGameObject.get());
}

EventSystem* EventSystem::current() {
    UISystem* s = UISystem::current();
    return s ? s->eventSystem() : nullptr;
}

// Selecting the object that is already selected sends no events. Otherwise the new object is
// stored before OnDeselect runs, so a handler that asks for the selection sees the new one. If B
// replaces A and A's handler selects C, C stays selected and B gets no OnSelect from this call.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (_selected.get() == go) return;
    Ref<GameObject> previous = _selected;
    _selected = go;
    if (previous) ExecuteOn<IDeselectHandler>(previous.get(), [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have chosen something else already.
    if (go && _selected.get() == go) ExecuteOn<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

// An active object without a Selectable does not count as usable, nor does a null one.
bool EventSystem::IsUsable(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    Selectable* s = go->GetComponent<Selectable>();
    return s && s->isActiveAndEnabled() && s->IsInteractable();
}

// True means a starting widget was found, even if it was selected already and so heard no event.
bool EventSystem::SelectFirst() {
    GameObject* first = firstSelectedGameObject.get();
    if (!IsUsable(first)) {
        Selectable* top = Selectable::FindFirstOnScreen();
        first = top ? top->gameObject() : nullptr;
    }
    if (!first) return false;
    SetSelectedGameObject(first);
    return true;
}

void EventSystem::Navigate(MoveDirection direction) {
    if (!sendNavigationEvents) return;
    // The first push of a stick only picks the starting widget.
    if (!HasUsableSelection()) {
        SelectFirst();
        return;
    }
    // The selection is not changed here; the handler on the selected object receives the direction
    // and decides what to do with it.
    ExecuteOn<IMoveHandler>(_selected.get(), [direction](IMoveHandler& h) { h.OnMove(direction); });
}

// Needs a selected object but does not test IsUsable; a handler decides for itself whether to act,
// as Dropdown does in Show.
void EventSystem::Submit() {
    if (sendNavigationEvents && _selected)
        ExecuteOn<ISubmitHandler>(_selected.get(), [](ISubmitHandler& h) { h.OnSubmit(); });
}

void EventSystem::Cancel() {
    if (sendNavigationEvents && _selected)
        ExecuteOn<ICancelHandler>(_selected.get(), [](ICancelHandler& h) { h.OnCancel(); });
}

void EventSystem::PointerDown(int pointerId, Vector2 screenPosition) {
    if (UISystem* s = UISystem::current()) s->PointerDown(pointerId, screenPosition);
}

void EventSystem::PointerMove(int pointerId, Vector2 screenPosition) {
    if (UISystem* s = UISystem::current()) s->PointerMove(pointerId, screenPosition);
}

void EventSystem::PointerUp(int pointerId, Vector2 screenPosition) {
    if (UISystem* s = UISystem::current()) s->PointerUp(pointerId, screenPosition);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    UISystem* s = UISystem::current();
    return s && s->IsPointerOverGameObject(pointerId);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    UISystem* s = UISystem::current();
    return s ? s->Raycast(screenPosition) : std::vector<RaycastResult>{};
}

const PointerEventData* EventSystem::pointerData(int pointerId) {
    UISystem* s = UISystem::current();
    return s ? s->pointer(pointerId) : nullptr;
}

}  // namespace engine
