#pragma once

#include "platform/core/CallList.h"
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch. Its graphic (the check mark) is shown while it is on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Ref<Graphic> graphic;              // shown while on
    Ref<ToggleGroup> group;            // at most one toggle of a group is on
    CallList onValueChangedCalls;      // set in the scene as "onValueChanged"; gets the new state
    Event<bool> onValueChanged;        // listeners added by code

    void Fields(FieldVisitor& v) override;
    static void Methods(MethodTable<Toggle>& m);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool isOn() const { return _isOn; }
    // Changes the state and tells the listeners when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override;
    // Engine side: the group turns this toggle off.
    void SetIsOnFromGroup(bool on, bool notify) { Set(on, notify); }

private:
    void Set(bool on, bool notify);
    bool _isOn = true;
};

}  // namespace engine
