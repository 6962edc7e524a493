/*
 * Keeps a dropdown and a shared input-type value in step, and stores the value when saving is
 * switched on. A choice by the player runs through ChangeDropdownOption into the shared value and
 * then to Save; a change from elsewhere comes back through UpdateDropdownOption, which sets the
 * dropdown silently so the two do not trigger each other in a loop. The option index, the stored
 * number and the enum value are one and the same number, so the order of the options must not
 * drift from the enum.
 */
#include "input/setup/InputTypeSetup.h"

#include <string>
#include <vector>

#include "platform/core/Debug.h"

namespace Vesk {

using Input::InputType;

namespace {

// A new input type needs this count raised and a name added in the matching place below.
constexpr int kInputTypeCount = 3;

// Accepts 0, 1 and 2; -1 or 3 is refused. Checked before each cast from a dropdown index or a
// stored number to the enum.
bool IsInputType(int value) { return value >= 0 && value < kInputTypeCount; }

// What the player reads in the dropdown, in the order of the types.
constexpr const char* kOptionNames[kInputTypeCount] = {"Touch", "Keyboard and mouse", "Gamepad"};

}  // namespace

void InputTypeSetup::Initialize(Utils::ReactiveProperty<InputType>& currentInputType) {
    _saver = std::make_unique<Utils::SaveLoad::PlayerPrefsSaver>("InputTypeSetup");
    _currentInputType = currentInputType;
    FillDropdown(inputTypeDropdown.get());
    // Needs the saver and the type handle set above, since it returns early without them. The
    // listeners are attached only further down, so a stored type applied here is drawn by the two
    // explicit calls that follow.
    Load();
    DrawFields(_currentInputType->Value());
    UpdateDropdownOption(_currentInputType->Value());
    if (engine::Dropdown* d = inputTypeDropdown.get())
        d->onValueChanged += engine::Bind(this, &InputTypeSetup::ChangeDropdownOption);
    _currentInputType->Subscribe(engine::Bind(this, &InputTypeSetup::UpdateDropdownOption));
    _wired = true;
}

void InputTypeSetup::Dispose() {
    // Makes a second Dispose, or one without Initialize, do nothing.
    if (!_wired) return;
    _wired = false;
    if (engine::Dropdown* d = inputTypeDropdown.get())
        d->onValueChanged -= engine::Bind(this, &InputTypeSetup::ChangeDropdownOption);
    if (_currentInputType) _currentInputType->Unsubscribe(engine::Bind(this, &InputTypeSetup::UpdateDropdownOption));
}

void InputTypeSetup::FillDropdown(engine::Dropdown* dropdown) {
    if (!dropdown) return;
    dropdown->ClearOptions();
    std::vector<std::string> names;
    for (const char* name : kOptionNames) names.emplace_back(name);
    dropdown->AddOptions(names);
}

void InputTypeSetup::DrawFields(InputType inputType) {
    if (engine::GameObject* field = mobileField.get()) field->SetActive(inputType == InputType::Mobile);
}

void InputTypeSetup::UpdateDropdownOption(InputType inputType) {
    if (engine::Dropdown* d = inputTypeDropdown.get()) d->SetValueWithoutNotify(static_cast<int>(inputType));
    // A touch that takes over from the keyboard needs its options back, and the other way round.
    DrawFields(inputType);
}

void InputTypeSetup::ChangeDropdownOption(int index) {
    if (!_currentInputType || !IsInputType(index)) return;
    // Set before Save, which reads the type back from the shared value and not from the index.
    _currentInputType->SetValue(static_cast<InputType>(index));
    DrawFields(_currentInputType->Value());
    Save();
}

void InputTypeSetup::Save() {
    if (isSaveInputType && _saver && _currentInputType)
        _saver->Save("currentInputType", static_cast<int>(_currentInputType->Value()));
}

void InputTypeSetup::Load() {
    if (!isSaveInputType || !_saver || !_currentInputType) return;
    // A stored 2 selects the third type; a stored 7 is logged and the current type stays.
    _saver->Load<int>("currentInputType", [this](int value) {
        if (IsInputType(value)) _currentInputType->SetValue(static_cast<InputType>(value));
        else engine::Debug::LogError("InputTypeSetup: stored input type " + std::to_string(value) + " is unknown; keeping " +
                                     engine::EnumName(_currentInputType->Value()));
    });
}

}  // namespace Vesk

namespace Vesk {

std::optional<InputType> InputTypeSetup::SavedInputType() const {
    if (!isSaveInputType) return std::nullopt;
    std::optional<InputType> saved;
    // Uses a temporary saver with the same name and key as Save, because _saver is null until
    // Initialize. The callback writes to a local variable, so it has to run before Load returns.
    // An unknown number gives an empty result without a log entry.
    Utils::SaveLoad::PlayerPrefsSaver("InputTypeSetup").Load<int>("currentInputType", [&](int value) {
        if (IsInputType(value)) saved = static_cast<InputType>(value);
    });
    return saved;
}

}  // namespace Vesk
