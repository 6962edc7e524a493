#pragma once

#include "platform/animation/Animation.h"
#include "platform/core/Behaviour.h"

namespace Vesk::PlayerStats {

// The death screen: on the player's death it plays its animation, hides the play interface
// and after 3 s shows the Restart and Menu buttons with a free cursor. Must stay enabled
// while the player can die; the scene keeps the buttons inactive before.
class DeathScreen : public engine::Behaviour {
public:
    static constexpr float ButtonsDelay = 3.0f;   // seconds from death to the buttons

    engine::Ref<engine::GameObject> buttonsParent;   // holds the restart and exit buttons
    engine::Ref<engine::GameObject> inventory;       // the inventory bar, hidden on death
    engine::Ref<engine::GameObject> aim;             // the crosshair, hidden on death

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("buttonsParent", buttonsParent)("inventory", inventory)("aim", aim);
    }
    static void Methods(engine::MethodTable<DeathScreen>& m) {
        m("Restart", &DeathScreen::Restart)("Exit", &DeathScreen::Exit);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Reloads the current level (the restart button).
    void Restart();
    // Goes back to the menu (the exit button).
    void Exit();

private:
    void OnDeath();
    engine::Coroutine ShowButtons();

    engine::Ref<engine::Animation> _animation;
    bool _subscribed = false;
};

}  // namespace Vesk::PlayerStats
