#pragma once

#include <memory>
#include <vector>

#include "input/setup/JoystickField.h"
#include "platform/core/Enum.h"
#include "platform/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "utils/saveload/PlayerPrefsSaver.h"

namespace Vesk::Input::PlayerInput {
class MobilePlayerInputHandler;
}

namespace Vesk {

ENGINE_ENUM(JoystickType, int, WithRunField = 0, Standard = 1)

// The settings section with the joystick options: fixed or moving base, fading, and which of
// the two variants is on screen.
class JoystickSetup {
public:
    static constexpr size_t JoystickTypeCount = 2;

    JoystickType startJoystickType = JoystickType::Standard;                        // the variant on show (stored)
    engine::Ref<Input::PlayerInput::MobilePlayerInputHandler> mobilePlayerInputHandler;  // takes the variant's input
    engine::Ref<engine::Toggle> fixedJoystickStateToggle;    // base stays in place
    engine::Ref<engine::Toggle> fadingJoystickStateToggle;   // stick fades after release
    engine::Ref<engine::Button> firstJoystickTypeButton;     // chooses variant 0
    engine::Ref<engine::Button> secondJoystickTypeButton;    // chooses variant 1
    std::vector<JoystickField> joystickFields{2};             // one per JoystickType, in its order

    void Fields(engine::FieldVisitor& v);

    // Applies the stored options and shows the chosen variant; throws when the variants do not
    // match the joystick types.
    void Initialize();
    // Removes the widget listeners.
    void Dispose();
    void ChangeFixedJoystickState(bool isOn);
    void ChangeFadingJoystickState(bool isOn);
    // Shows variant `index` and gives its input to the touch handler; throws past the last variant.
    void SetJoystickWithRunField(unsigned index);
    // Hides the variant on show and shows variant `index`.
    void DrawJoystickField(unsigned index);
    // Hides every variant, then chooses `type`.
    void SetStartJoystickField(JoystickType type);
    // Stores both toggles and the chosen variant.
    void Save();
    // Applies stored options.
    void Load();

    // The variant on show, or null.
    const JoystickField* currentJoystickField() const;

private:
    void ChooseFirst() { SetJoystickWithRunField(0); }
    void ChooseSecond() { SetJoystickWithRunField(1); }

    int _currentJoystickField = -1;
    std::unique_ptr<Utils::SaveLoad::PlayerPrefsSaver> _saver;
    bool _wired = false;
};

}  // namespace Vesk
