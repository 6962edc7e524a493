#pragma once

#include "platform/core/CallList.h"
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

// A button: a click (or a submit from the keyboard or gamepad while selected) runs the scene's
// call list, then the code's listeners.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    CallList onClickCalls;   // set in the scene as "onClick"
    Event<> onClick;         // listeners added by code

    void Fields(FieldVisitor& v) override;
    static void Methods(MethodTable<Button>& m);

    // Presses the button as a click would (nothing when it is not interactable).
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override { Press(); }
};

}  // namespace engine
