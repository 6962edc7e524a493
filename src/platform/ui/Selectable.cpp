/*
 * Tracks whether a widget is pressed, hovered, selected or disabled, and finds the neighbour that
 * directional input moves to. Pointer and selection callbacks set flags; currentSelectionState
 * derives the state from them when asked, and currentTint picks the colour for it, so no stored
 * state has to be refreshed. Enabled widgets put themselves on one shared list, which
 * FindSelectable and FindFirstOnScreen search. The selection itself is held by the EventSystem,
 * which Select asks to change it.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER(Selectable);

namespace {

std::vector<Selectable*>& Enabled() {
    // Built on first use, so it exists whichever static is initialised first. It holds plain
    // pointers, so OnDisable must take a widget off before it is destroyed.
    static std::vector<Selectable*> list;
    return list;
}

Vector3 WorldCenter(const Selectable& s) {
    RectTransform* rt = s.rectTransform();
    if (!rt) return s.transform()->position();
    // Uses the middle of the rectangle, since the Transform's position is the pivot, which may sit
    // at an edge.
    return rt->transform()->TransformPoint(Vector3(rt->rect().center()));
}

}  // namespace

void Selectable::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("interactable", interactable)("targetGraphic", targetGraphic)("colors", colors)("navigation", navigation);
    v("selectOnUp", selectOnUp)("selectOnDown", selectOnDown)("selectOnLeft", selectOnLeft)("selectOnRight", selectOnRight);
}

void Selectable::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Selectable::OnDisable() {
    std::erase(Enabled(), this);
    // Without this, a widget disabled in mid-press could come back looking pressed.
    _isPointerDown = false;
    _isPointerInside = false;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
}

const std::vector<Selectable*>& Selectable::allSelectables() { return Enabled(); }

Selectable* Selectable::FindFirstOnScreen() {
    // Centres within a pixel of each other's height form one row.
    constexpr float kRowTolerance = 1.0f;
    Selectable* best = nullptr;
    Vector3 bestAt;
    for (Selectable* s : Enabled()) {
        if (!s->IsInteractable() || s->navigation == NavigationMode::None) continue;
        const Vector3 at = WorldCenter(*s);
        const bool higher = best && at.y > bestAt.y + kRowTolerance;
        // With the best so far at x 50, y 300, a widget at x 20, y 300.5 wins by being further
        // left in the row, while one at y 302 wins whatever its x.
        const bool sameRowLeft = best && std::fabs(at.y - bestAt.y) <= kRowTolerance && at.x < bestAt.x;
        if (!best || higher || sameRowLeft) {
            best = s;
            bestAt = at;
        }
    }
    return best;
}

RectTransform* Selectable::rectTransform() const { return GetComponent<RectTransform>(); }

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(transform()); }

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: a press normally selects the widget too, so Pressed has to be
    // tested before Selected or it would not show.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_isPointerDown) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    if (_isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::currentTint() const {
    switch (currentSelectionState()) {
        case SelectionState::Highlighted: return colors.highlightedColor;
        case SelectionState::Pressed: return colors.pressedColor;
        case SelectionState::Selected: return colors.selectedColor;
        case SelectionState::Disabled: return colors.disabledColor;
        case SelectionState::Normal: break;
    }
    return colors.normalColor;
}

Selectable* Selectable::FindSelectable(Vector3 worldDirection) const {
    Vector3 dir = worldDirection.normalized();
    Vector3 from = WorldCenter(*this);
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* s : Enabled()) {
        if (s == this || !s->IsInteractable() || s->navigation == NavigationMode::None) continue;
        Vector3 to = WorldCenter(*s) - from;
        float along = Vector3::Dot(dir, to);
        // Skips widgets behind or exactly beside, and also one at the same centre, which would
        // divide by zero below.
        if (along <= 0.0f) continue;
        // Nearer and straighter ahead wins.
        float score = along / to.sqrMagnitude();
        // Straight ahead at distance 10 scores 10/100 = 0.1; at distance 20, or 10 ahead and 10
        // aside, it is 0.05. On a tie the earlier entry of the list stays.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

Selectable* Selectable::FindSelectableOnLeft() const {
    // An explicit link is returned as set, without the filters of FindSelectable, so it can lead
    // to a widget that is not interactable.
    if (navigation == NavigationMode::Explicit) return selectOnLeft.get();
    // The direction turns with the widget, so left is its own left rather than the screen's.
    return navigation == NavigationMode::Automatic ? FindSelectable(transform()->rotation() * Vector3::left()) : nullptr;
}
Selectable* Selectable::FindSelectableOnRight() const {
    if (navigation == NavigationMode::Explicit) return selectOnRight.get();
    return navigation == NavigationMode::Automatic ? FindSelectable(transform()->rotation() * Vector3::right()) : nullptr;
}
Selectable* Selectable::FindSelectableOnUp() const {
    if (navigation == NavigationMode::Explicit) return selectOnUp.get();
    return navigation == NavigationMode::Automatic ? FindSelectable(transform()->rotation() * Vector3::up()) : nullptr;
}
Selectable* Selectable::FindSelectableOnDown() const {
    if (navigation == NavigationMode::Explicit) return selectOnDown.get();
    return navigation == NavigationMode::Automatic ? FindSelectable(transform()->rotation() * Vector3::down()) : nullptr;
}

void Selectable::OnMove(MoveDirection direction) {
    Selectable* next = nullptr;
    switch (direction) {
        case MoveDirection::Left: next = FindSelectableOnLeft(); break;
        case MoveDirection::Right: next = FindSelectableOnRight(); break;
        case MoveDirection::Up: next = FindSelectableOnUp(); break;
        case MoveDirection::Down: next = FindSelectableOnDown(); break;
        case MoveDirection::None: break;
    }
    if (next && next->isActiveAndEnabled()) next->Select();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    (void)eventData;
    if (!IsInteractable()) return;
    if (navigation != NavigationMode::None) Select();
    _isPointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    (void)eventData;
    // Not tied to IsInteractable, so a widget locked during a press is still released.
    _isPointerDown = false;
}

void Selectable::OnPointerEnter(PointerEventData& eventData) {
    (void)eventData;
    // Kept up to date while not interactable too, so the highlight is right once the widget is
    // allowed again.
    _isPointerInside = true;
}

void Selectable::OnPointerExit(PointerEventData& eventData) {
    (void)eventData;
    _isPointerInside = false;
}

}  // namespace engine
