#pragma once

#include "platform/animation/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Event.h"
#include "player/stats/PlayerStat.h"

namespace Vesk::PlayerStats {

// The player's health on the body object (tagged "Player"). Every hazard calls SetDamage; at
// 0 the static PlayerDeath event fires and the player loses the controls.
class PlayerHealth : public PlayerStat {
public:
    // Raised whenever a health change leaves health at exactly 0 (again on every later hit).
    static engine::Event<> PlayerDeath;
    static constexpr float MaxHealth = 100.0f;   // full health

    engine::Ref<engine::Animation> damageScreenAnimation;   // screen overlay played on damage
    engine::Ref<engine::Animation> healScreenAnimation;     // screen overlay played on healing
    float health = 100.0f;                                  // current health
    engine::Ref<engine::AudioClip> damageSound;             // played on every damage call

    void Fields(engine::FieldVisitor& v) override {
        PlayerStat::Fields(v);
        v("damageScreenAnimation", damageScreenAnimation)("healScreenAnimation", healScreenAnimation)(
            "health", health)("damageSound", damageSound);
    }
    static void Methods(engine::MethodTable<PlayerHealth>& m) {
        m("SetDamage", &PlayerHealth::SetDamage)("SetHeal", &PlayerHealth::SetHeal);
    }

    void Awake() override;

    // Takes `damage` off the health (100 kills at once); a negative amount only plays the sound.
    void SetDamage(float damage);
    // Gives `heal` back, up to full health; a negative amount does nothing.
    void SetHeal(float heal);
    // Current health.
    float Health() const { return health; }

private:
    void ChangeHealth(float value);
};

}  // namespace Vesk::PlayerStats
