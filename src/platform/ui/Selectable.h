#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Enum.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class RectTransform;

ENGINE_ENUM(NavigationMode, int, None = 0, Automatic = 3, Explicit = 4)
ENGINE_ENUM(SelectionState, int, Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4)

// Tints the target graphic shows in each state (the renderer multiplies them in; the
// graphic's own colour is left alone).
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    void Fields(FieldVisitor& v) {
        v("normalColor", normalColor)("highlightedColor", highlightedColor)("pressedColor", pressedColor);
        v("selectedColor", selectedColor)("disabledColor", disabledColor);
    }
};

// Base of the widgets the player works: it can be disabled, pressed, selected for gamepad
// navigation and moved between.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    bool interactable = true;             // false: the widget ignores the player
    Ref<Graphic> targetGraphic;           // the graphic that shows the state
    ColorBlock colors;
    NavigationMode navigation = NavigationMode::Automatic;
    Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;  // Explicit navigation

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Interactable, and allowed by the canvas groups above.
    bool IsInteractable() const;
    // Makes this the selected widget of the event system.
    void Select();
    SelectionState currentSelectionState() const;
    // The tint of the current state.
    Color currentTint() const;
    RectTransform* rectTransform() const;

    // The widget that navigation in a direction leads to, or null.
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    Selectable* FindSelectable(Vector3 worldDirection) const;
    // Enabled selectables on active objects.
    static const std::vector<Selectable*>& allSelectables();
    // The interactable, navigable selectable highest on screen (the leftmost of those level with
    // it), where a gamepad starts on a screen with nothing selected; null for none.
    static Selectable* FindFirstOnScreen();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override { _hasSelection = true; }
    void OnDeselect() override { _hasSelection = false; }
    void OnMove(MoveDirection direction) override;

protected:
    bool _isPointerDown = false;
    bool _isPointerInside = false;
    bool _hasSelection = false;
};

}  // namespace engine
