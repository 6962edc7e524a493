#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

// The chapter's end screen. The level shows it through its animator ("Show") and takes the
// player's controls for good; so the screen itself leads back to the menu: its button, Enter or
// Escape, the gamepad's A or Start, or a tap anywhere.
class EndScreen : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;    // plays "Show" when the end comes
    engine::Ref<engine::GameObject> panel;     // the title, the words and the menu button
    float inputDelay = 1.0f;                   // seconds after showing before keys and taps count

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("animator", animator)("panel", panel)("inputDelay", inputDelay);
    }
    static void Methods(engine::MethodTable<EndScreen>& m) { m("GoToMenu", &EndScreen::GoToMenu); }

    void Start() override;
    void Update() override;

    // Back to the main menu (once).
    void GoToMenu();

    bool isShown() const { return _isShown; }

private:
    bool AnyLeaveInput() const;

    bool _isShown = false;
    bool _leaving = false;
    float _shownFor = 0.0f;
};
