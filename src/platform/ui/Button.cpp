/*
 * Turns clicks into one guarded action. OnPointerClick goes through Press, as does the "Press"
 * entry of the method table, so a disabled or non-interactable button ignores both.
 */
#include "platform/ui/Button.h"

#include "platform/core/Fields.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Button);

void Button::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("onClick", onClickCalls);
}

void Button::Methods(MethodTable<Button>& m) { m("Press", &Button::Press); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // The scene's calls first, then the code's listeners.
    onClickCalls.Invoke();
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    Press();
}

}  // namespace engine
