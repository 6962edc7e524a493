/*
 * Holds an index into a list of options, mirrors the chosen one in a caption and opens a list of
 * buttons for changing it. Show switches the template on and has BuildItems fill it with copies of
 * a prototype item; a press on a copy runs SelectItem, which stores the index through Set, closes
 * the list and hands the selection back to this widget. Hide undoes Show. _expanded guards both,
 * so opening twice or closing twice does nothing.
 */
#include "platform/ui/Dropdown.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICalls.h"

namespace engine {

ENGINE_REGISTER(Dropdown);

void Dropdown::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("captionText", captionText)("captionImage", captionImage)("template", templateObject)("itemText", itemText);
    v("options", options);
    // Reading fills _value as it stands, without clamping or telling listeners; Awake brings it
    // into range.
    v("value", _value)("onValueChanged", onValueChangedCalls);
}

void Dropdown::Methods(MethodTable<Dropdown>& m) {
    m("SetValue", &Dropdown::SetValue)("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify)("Show", &Dropdown::Show);
    m("Hide", &Dropdown::Hide);
}

void Dropdown::Awake() {
    Selectable::Awake();
    // A saved value can lie outside the options: with 3 options a 7 becomes 2, and with none it
    // becomes 0. Listeners are not told of this correction.
    _value = options.empty() ? 0 : Mathf::Clamp(_value, 0, static_cast<int>(options.size()) - 1);
    if (templateObject) templateObject->SetActive(false);
    RefreshShownValue();
}

void Dropdown::Set(int index, bool notify) {
    // With 3 options, 5 becomes 2 and -1 becomes 0. The comparison below uses the clamped index,
    // so asking for 5 while 2 is chosen tells nobody.
    index = options.empty() ? 0 : Mathf::Clamp(index, 0, static_cast<int>(options.size()) - 1);
    if (index == _value) {
        RefreshShownValue();
        return;
    }
    // Stored before the listeners run, so one that reads value() gets the new index. Calls set in
    // the scene run ahead of listeners added by code.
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

// Resets the index directly rather than through Set, so the listeners hear nothing.
void Dropdown::ClearOptions() {
    options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The lookup needs _value to be a valid index whenever there are options. Awake and Set clamp
    // it, ClearOptions zeroes it and AddOptions only makes the list longer.
    const OptionData* shown = options.empty() ? nullptr : &options[static_cast<size_t>(_value)];
    if (captionText) captionText->text = shown ? shown->text : "";
    if (captionImage) {
        captionImage->sprite = shown ? shown->image : Ref<Sprite>();
        // An enabled image without a sprite would draw a plain coloured rectangle, so it is
        // switched off for options that have no picture.
        captionImage->SetEnabled(static_cast<bool>(captionImage->sprite));
    }
}

void Dropdown::Show() {
    if (!isActiveAndEnabled() || !IsInteractable() || _expanded) return;
    _expanded = true;
    if (templateObject) templateObject->SetActive(true);
    BuildItems();
}

void Dropdown::Hide() {
    if (!_expanded) return;
    _expanded = false;
    ClearItems();
    if (templateObject) templateObject->SetActive(false);
}

// Finds the prototype from itemText: the label's parent is the item, and the item's parent
// receives the copies. When any of these or the item's rectangle is missing, no items are made.
void Dropdown::BuildItems() {
    ClearItems();
    Transform* itemTransform = itemText ? itemText->transform()->parent() : nullptr;
    if (!itemTransform) return;
    GameObject* item = itemTransform->gameObject();
    auto* itemRect = item->GetComponent<RectTransform>();
    Transform* list = item->transform()->parent();
    if (!itemRect || !list) return;
    const Vector2 first = itemRect->anchoredPosition();
    // Rows go down by the item's height. With the first at y = -20 and a height of 30, the next
    // ones sit at -50 and -80.
    const float step = itemRect->rect().height;
    GameObject* selected = nullptr;
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* copy = Object::Instantiate(item, list);
        copy->SetName(item->name() + " " + std::to_string(i) + ": " + options[i].text);
        // The prototype is switched off at the end of a build, so copies made at the next opening
        // need switching on.
        copy->SetActive(true);
        if (auto* rect = copy->GetComponent<RectTransform>())
            rect->SetAnchoredPosition({first.x, first.y - step * static_cast<float>(i)});
        if (Text* label = copy->GetComponentInChildren<Text>()) {
            label->text = options[i].text;
            label->fontStyle = static_cast<int>(i) == _value ? FontStyle::Bold : FontStyle::Normal;
        }
        if (auto* button = copy->GetComponent<Button>()) {
            // Each listener captures its own index, so every button goes on choosing its own row
            // after the loop has moved on.
            const int index = static_cast<int>(i);
            button->onClick += [this, index] { SelectItem(index); };
        }
        if (static_cast<int>(i) == _value) selected = copy;
        _items.emplace_back(copy);
    }
    // The prototype stays in the template, unseen.
    item->SetActive(false);
    // A gamepad that opened the list goes on from the chosen item.
    if (EventSystem* events = EventSystem::current(); events && selected && events->currentSelectedGameObject() == gameObject())
        events->SetSelectedGameObject(selected);
}

void Dropdown::ClearItems() {
    for (Ref<GameObject>& item : _items)
        if (GameObject* go = item.get()) {
            // Switching the item off first takes it out of view without depending on when Destroy
            // removes it. Items that are already gone give null and are skipped.
            go->SetActive(false);
            Object::Destroy(go);
        }
    _items.clear();
}

void Dropdown::OnDisable() {
    // A list left open would still be there when the widget comes back.
    Hide();
    Selectable::OnDisable();
}

// The items' click listeners point here.
void Dropdown::OnDestroy() { ClearItems(); }

// Listeners run inside SetValue and may disable this widget, hence the check before it takes the
// selection back.
void Dropdown::SelectItem(int index) {
    SetValue(index);
    Hide();
    if (EventSystem* events = EventSystem::current(); events && isActiveAndEnabled()) events->SetSelectedGameObject(gameObject());
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (_expanded) Hide();
    else Show();
}

// Only opens: while the list is open, Show returns at once.
void Dropdown::OnSubmit() { Show(); }

}  // namespace engine
