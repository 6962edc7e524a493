#pragma once

#include <string>
#include <vector>

#include "platform/core/CallList.h"
#include "platform/core/Event.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace engine {

// A choice of one option from a list. The caption shows the chosen option; a click opens
// the list (its template object) and choosing an item closes it. The list shows one copy of
// its item (the object holding `itemText`, a button inside the template) per option, each
// below the one before, labelled with the option's text; the chosen one is bold.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    struct OptionData {
        std::string text;
        Ref<Sprite> image;
        void Fields(FieldVisitor& v) { v("text", text)("image", image); }
    };

    Ref<Text> captionText;            // shows the chosen option's text
    Ref<Image> captionImage;          // shows the chosen option's image
    Ref<GameObject> templateObject;   // the list shown while open (scene "template")
    Ref<Text> itemText;               // the label of the list's item; its object's parent is the item
    std::vector<OptionData> options;
    CallList onValueChangedCalls;     // set in the scene as "onValueChanged"; gets the new index
    Event<int> onValueChanged;        // listeners added by code

    void Fields(FieldVisitor& v) override;
    static void Methods(MethodTable<Dropdown>& m);
    void Awake() override;

    int value() const { return _value; }
    // Chooses an option (clamped to the list) and tells the listeners when it changed.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    // Empties the list; the value goes back to 0.
    void ClearOptions();
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    bool isExpanded() const { return _expanded; }
    void Show();
    void Hide();
    // Chooses an item of the open list, as a click on it would, and closes the list.
    void SelectItem(int index);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The list's items, one per option, while it is open.
    const std::vector<Ref<GameObject>>& items() const { return _items; }

private:
    void Set(int index, bool notify);
    void BuildItems();
    void ClearItems();
    std::vector<Ref<GameObject>> _items;
    int _value = 0;
    bool _expanded = false;
};

}  // namespace engine
