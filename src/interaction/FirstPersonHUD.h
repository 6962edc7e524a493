#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"

// Shows the first-person HUD (crosshair, slot bar, stat bars, pause hint, on-screen controls)
// only while the player's own camera is the one on screen. Whatever puts a cutscene camera up
// (a dialog, a level script, a death camera) hides it at once; the player's view coming back
// fades it in again. Each part gets a canvas group of its own, so what other code does with the
// parts (switching them on or off, their colours) is left as it was.
class FirstPersonHUD : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> playerCamera;               // the player's view; none: the HUD is left alone
    std::vector<engine::Ref<engine::GameObject>> hudParts;  // hidden while another camera is on screen
    float fadeInDuration = 0.25f;                           // seconds (real time) of the return; 0 cuts

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("playerCamera", playerCamera)("hudParts", hudParts)("fadeInDuration", fadeInDuration);
    }

    void Awake() override;
    // After the frame's scripts and tweens have switched cameras, before the frame is drawn.
    void LateUpdate() override;
    // A switched-off HUD switch shows the HUD, so it never stays hidden by accident.
    void OnDisable() override;

    // Whether the player's camera is the one on screen.
    bool IsPlayerViewShown() const;
    // The HUD's opacity now, 0..1.
    float alpha() const { return _alpha; }

private:
    void Apply(float alpha, bool usable);

    std::vector<engine::Ref<engine::CanvasGroup>> _groups;
    float _alpha = 1.0f;
};
