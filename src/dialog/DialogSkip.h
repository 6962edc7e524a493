#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"

class DialogSystem;

// The player's skip of the line being spoken (DialogSystem.SkipCurrentPhrase): Enter, the
// gamepad's north button, or a tap or click on the subtitle. Nothing skips during the pause
// before a line, so a double press cannot pass a line unseen, nor while the settings panel is
// open. Sits beside the scene's DialogSystem.
class DialogSkip : public engine::Behaviour {
public:
    void Update() override;

    // Whether the player asked to skip in this frame.
    bool SkipPressed(const DialogSystem& system) const;
    // Whether the settings panel is open; a press then belongs to the panel.
    static bool SettingsOpen();

private:
    // A press that began on the subtitle in this frame and on no other control (the look
    // area under it does not count, so a tap there skips and looks).
    bool PressedSubtitle(const DialogSystem& system) const;
    bool OnSubtitle(const DialogSystem& system, engine::Vector2 screen) const;
};
