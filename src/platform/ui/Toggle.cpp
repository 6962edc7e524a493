/*
 * Switches a widget on and off and keeps a group of such widgets to one on at a time. Clicks and
 * calls from code go through Toggle::Set, which checks whether the group lets it switch off,
 * updates the graphic, has the group switch the others off, and then tells this toggle's
 * listeners. Toggles join their group when enabled and leave it when disabled, so disabled ones do
 * not count.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Fields.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UICalls.h"

namespace engine {

ENGINE_REGISTER(Toggle);
ENGINE_REGISTER(ToggleGroup);

// ---- Toggle ----

void Toggle::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("isOn", _isOn)("graphic", graphic)("group", group)("onValueChanged", onValueChangedCalls);
}

void Toggle::Methods(MethodTable<Toggle>& m) {
    m("SetIsOn", &Toggle::SetIsOn)("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

void Toggle::Awake() {
    Selectable::Awake();
    if (graphic) graphic->SetEnabled(_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Joining can change states at once through EnsureValidState: this toggle may be switched on
    // or off here.
    if (group) group->RegisterToggle(this);
}

void Toggle::OnDisable() {
    if (group) group->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (_isOn == on) return;
    ToggleGroup* g = group.get();
    bool inGroup = g && isActiveAndEnabled();
    // The last toggle on in a group that needs one stays on.
    if (!on && inGroup && !g->allowSwitchOff && !g->AnyTogglesOnOtherThan(this)) return;
    // Set before the group is told, so that this toggle already counts as on while the others are
    // switched off.
    _isOn = on;
    if (graphic) graphic->SetEnabled(on);
    if (on && inGroup) g->NotifyToggleOn(this, notify);
    if (!notify) return;
    InvokeWithValue(onValueChangedCalls, CallArg(on));
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    OnSubmit();
}

void Toggle::OnSubmit() {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
}

// ---- ToggleGroup ----

void ToggleGroup::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (const Ref<Toggle>& r : _toggles)
        if (r.get() == t) return;
    _toggles.emplace_back(t);
    EnsureValidState();
}

void ToggleGroup::EnsureValidState() {
    // Dead references go first, so that front() below is a live toggle.
    std::erase_if(_toggles, [](const Ref<Toggle>& r) { return !r; });
    if (!allowSwitchOff && !_toggles.empty() && !AnyTogglesOn()) _toggles.front()->SetIsOnFromGroup(true, true);
    // More than one on: the first keeps it.
    Toggle* first = nullptr;
    // Walks a copy, since switching a toggle may lead to toggles joining or leaving, which would
    // break a loop over _toggles itself.
    std::vector<Ref<Toggle>> copy = _toggles;
    for (const Ref<Toggle>& r : copy) {
        if (!r || !r->isOn()) continue;
        if (!first) first = r.get();
        else r->SetIsOnFromGroup(false, true);
    }
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(_toggles, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool notify) {
    std::vector<Ref<Toggle>> copy = _toggles;
    for (const Ref<Toggle>& r : copy) {
        Toggle* other = r.get();
        if (!other || other == t || !other->isOn()) continue;
        if (notify) other->SetIsOnFromGroup(false, true);
        else other->SetIsOnFromGroup(false, false);
    }
}

// Null excludes nothing, as no live entry matches it.
bool ToggleGroup::AnyTogglesOn() const { return AnyTogglesOnOtherThan(nullptr); }

bool ToggleGroup::AnyTogglesOnOtherThan(const Toggle* t) const {
    for (const Ref<Toggle>& r : _toggles)
        if (r && r.get() != t && r->isOn()) return true;
    return false;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allow = allowSwitchOff;
    // Lifts the rule in Toggle::Set that keeps the last one on, and the setting is put back after
    // the loop; the group can be left with none on.
    allowSwitchOff = true;
    std::vector<Ref<Toggle>> copy = _toggles;
    for (const Ref<Toggle>& r : copy)
        if (r) r->SetIsOnFromGroup(false, notify);
    allowSwitchOff = allow;
}

}  // namespace engine
