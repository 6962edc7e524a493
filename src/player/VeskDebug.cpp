/*
 * Shows the current device, the chosen input type and the automatic-switch setting as three lines
 * of on-screen text. Initialize stores the sources and builds a canvas with one label; each OnGUI
 * pass then rewrites that label from Lines, which reads the sources afresh.
 */
#include "player/VeskDebug.h"

#include "input/AutoInputSelector.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Vesk {

ENGINE_REGISTER(Vesk::VeskDebug);

void VeskDebug::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("fontSize", fontSize)("textColor", textColor)("topGap", topGap);
}

// The engine draws widgets rather than immediate-mode text, so the pass refreshes one label.
void VeskDebug::OnGUI() {
    if (engine::Text* text = _label.get()) {
        const auto lines = Lines();
        text->text = lines[0] + "\n" + lines[1] + "\n" + lines[2];
    }
}

void VeskDebug::OnDestroy() {
    // Only the label is kept, so the overlay root is reached as its parent.
    if (engine::Text* text = _label.get()) engine::Object::Destroy(text->gameObject()->transform()->parent()->gameObject());
}

void VeskDebug::Initialize(Utils::ReactiveProperty<Input::InputType>* currentInputType,
                           Input::AutoInputSelector* autoInputSelector, const Input::InputConfig* inputConfig) {
    // A null property gives an empty handle, which Lines shows as a blank type.
    _currentInputType = currentInputType ? Utils::ReactiveHandle<Input::InputType>(*currentInputType) : Utils::ReactiveHandle<Input::InputType>();
    _autoInputSelector = autoInputSelector;
    _inputConfig = inputConfig;
    // A repeated call switches to the new sources but keeps the existing label, so no second
    // overlay appears.
    if (_label) return;
    engine::GameObject* overlay = engine::GameObject::Create("VeskDebugOverlay");
    overlay->AddComponent<engine::RectTransform>();
    overlay->AddComponent<engine::Canvas>()->sortingOrder = 100;
    engine::GameObject* labelObject = engine::GameObject::Create("Labels", overlay->transform());
    auto* rect = labelObject->AddComponent<engine::RectTransform>();
    // Anchors and pivot share the top-left corner, so the position is an inset from it: a topGap
    // of 20 puts the label 10 right and 20 down.
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({900, 120});
    rect->SetAnchoredPosition({10, -topGap});
    auto* text = labelObject->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = textColor;
    // Keeps the label from catching pointer input meant for widgets beneath it.
    text->raycastTarget = false;
    text->supportRichText = false;
    _label = text;
    // Fills the text at once instead of leaving it blank until the next pass.
    OnGUI();
}

std::array<std::string, 3> VeskDebug::Lines() const {
    const engine::InputDevice* device = _autoInputSelector ? _autoInputSelector->CurrentInputDevice() : nullptr;
    const Input::InputConfig* config = _inputConfig.get();
    std::string type = _currentInputType ? engine::EnumName(_currentInputType->Value()) : std::string();
    // Without a device its name stays blank, and without a config the switch reads False.
    return {"CurrentInputDevice: " + (device ? device->name() : std::string()), "ChooseInputType: " + type,
            std::string("AutoInputSwitch: ") + (config && config->AutoInputSwitch ? "True" : "False")};
}

}  // namespace Vesk
