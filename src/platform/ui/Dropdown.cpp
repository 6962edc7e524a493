#include "platform/ui/Dropdown.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UICalls.h"

namespace engine {

ENGINE_REGISTER(Dropdown);

void Dropdown::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("captionText", captionText)("captionImage", captionImage)("template", templateObject)("options", options);
    v("value", _value)("onValueChanged", onValueChangedCalls);
}

void Dropdown::Methods(MethodTable<Dropdown>& m) {
    m("SetValue", &Dropdown::SetValue)("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify)("Show", &Dropdown::Show);
    m("Hide", &Dropdown::Hide);
}

void Dropdown::Awake() {
    Selectable::Awake();
    _value = options.empty() ? 0 : Mathf::Clamp(_value, 0, static_cast<int>(options.size()) - 1);
    if (templateObject) templateObject->SetActive(false);
    RefreshShownValue();
}

void Dropdown::Set(int index, bool notify) {
    index = options.empty() ? 0 : Mathf::Clamp(index, 0, static_cast<int>(options.size()) - 1);
    if (index == _value) {
        RefreshShownValue();
        return;
    }
    _value = index;
    RefreshShownValue();
    if (!notify) return;
    InvokeWithValue(onValueChangedCalls, CallArg(index));
    onValueChanged.Invoke(index);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const OptionData* shown = options.empty() ? nullptr : &options[static_cast<size_t>(_value)];
    if (captionText) captionText->text = shown ? shown->text : "";
    if (captionImage) {
        captionImage->sprite = shown ? shown->image : Ref<Sprite>();
        captionImage->SetEnabled(static_cast<bool>(captionImage->sprite));
    }
}

void Dropdown::Show() {
    if (!isActiveAndEnabled() || !IsInteractable() || _expanded) return;
    _expanded = true;
    if (templateObject) templateObject->SetActive(true);
}

void Dropdown::Hide() {
    if (!_expanded) return;
    _expanded = false;
    if (templateObject) templateObject->SetActive(false);
}

void Dropdown::SelectItem(int index) {
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (_expanded) Hide();
    else Show();
}

void Dropdown::OnSubmit() { Show(); }

}  // namespace engine
