#pragma once

// The player as dialogs see it: its controls are taken and given back around a phrase, and its
// own body shows while a cutscene camera looks at it.
class IPlayerControls {
public:
    virtual ~IPlayerControls() = default;

    // Locks (false) or frees the player's input and hides or shows the on-screen controls.
    virtual void SetControlsOn(bool value) = 0;
    // Shows or hides the player's own body.
    virtual void SetVisibleCharacter(bool value) = 0;
};
