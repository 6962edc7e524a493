#pragma once

#include <memory>
#include <optional>

#include "input/InputType.h"
#include "platform/ui/Dropdown.h"
#include "input/ReactiveHandle.h"
#include "utils/ReactiveProperty.h"
#include "utils/saveload/PlayerPrefsSaver.h"

namespace Vesk {

// The settings section with the input-type dropdown (touch, keyboard and mouse, gamepad).
class InputTypeSetup {
public:
    engine::Ref<engine::Dropdown> inputTypeDropdown;  // one option per input type
    engine::Ref<engine::GameObject> mobileField;      // options that only touch play has
    bool isSaveInputType = false;                     // keep the chosen type for the next scenes

    void Fields(engine::FieldVisitor& v) {
        v("inputTypeDropdown", inputTypeDropdown)("mobileField", mobileField)("isSaveInputType", isSaveInputType);
    }

    // Fills the dropdown, applies a stored type, and follows the dropdown and the type.
    void Initialize(Utils::ReactiveProperty<Input::InputType>& currentInputType);
    // Removes the dropdown listener and the type subscription.
    void Dispose();
    // Replaces the dropdown's options with the input types' readable names, in their order.
    static void FillDropdown(engine::Dropdown* dropdown);
    // Shows the touch-only options exactly for Mobile.
    void DrawFields(Input::InputType inputType);
    // Shows the type on the dropdown and its options (the type changed elsewhere).
    void UpdateDropdownOption(Input::InputType inputType);
    // The player chose option `index`.
    void ChangeDropdownOption(int index);
    // Stores the current type (only with isSaveInputType).
    void Save();
    // Applies a stored type (only with isSaveInputType).
    void Load();
    // The valid type that Load would apply, if any (readable before Initialize).
    std::optional<Input::InputType> SavedInputType() const;

private:
    Utils::ReactiveHandle<Input::InputType> _currentInputType;
    std::unique_ptr<Utils::SaveLoad::PlayerPrefsSaver> _saver;
    bool _wired = false;
};

}  // namespace Vesk
