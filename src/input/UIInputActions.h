#pragma once

#include <string_view>

#include "input/InputActionsWrapper.h"

namespace Vesk::Input {

// The action set "UIInputActions": the map "UI" with which a gamepad works the menus (moving the
// selection, pressing it, backing out). Only gamepad controls are bound: the keyboard keeps its
// own meaning in the game (Space jumps, Enter skips a line). Parses its embedded asset when
// constructed; owns it until Dispose.
class UIInputActions : public InputActionsWrapper {
public:
    UIInputActions();
    ~UIInputActions() override;

    // Destroys the asset; the wrapper is unusable afterwards.
    void Dispose();

    // The d-pad or the left stick: where the selection moves.
    engine::InputAction& Navigate() const { return Live(_navigate); }
    // South (A): presses the selected widget.
    engine::InputAction& Submit() const { return Live(_submit); }
    // East (B): backs out.
    engine::InputAction& Cancel() const { return Live(_cancel); }

    // The embedded asset text.
    static std::string_view AssetJson();

private:
    engine::InputAction* _navigate = nullptr;
    engine::InputAction* _submit = nullptr;
    engine::InputAction* _cancel = nullptr;
};

}  // namespace Vesk::Input
