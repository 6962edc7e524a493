/*
 * Applies damage and healing through one path, ChangeHealth, which clamps the value, refreshes the
 * bar and handles death. The overlays and the damage sound are triggered around it by the public
 * calls.
 */
#include "player/stats/PlayerHealth.h"

#include "core/SoundManager.h"
#include "interaction/PlayerController.h"
#include "platform/core/Engine.h"

namespace Vesk::PlayerStats {

ENGINE_REGISTER(Vesk::PlayerStats::PlayerHealth);

engine::Event<> PlayerHealth::PlayerDeath;

namespace {
// Listeners belong to one run's scenes.
const bool s_deathReset = [] {
    engine::Engine::OnRunReset([] { PlayerHealth::PlayerDeath.Clear(); });
    return true;
}();
}  // namespace

void PlayerHealth::Awake() { SetMaxStatValue(MaxHealth); }

void PlayerHealth::SetDamage(float damage) {
    // Every call is heard, also a negative one and also when already dead.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(damageSound.get(), 1.0f, 1.0f, false);
    if (damage < 0.0f) return;
    ChangeHealth(-damage);
    // A hit during a running overlay does not restart it.
    if (damageScreenAnimation && !damageScreenAnimation->isPlaying()) damageScreenAnimation->Play();
}

void PlayerHealth::SetHeal(float heal) {
    if (heal < 0.0f) return;
    // Tested before the change, so healing at full health shows no overlay, while the heal that
    // fills it does.
    if (health < MaxHealth && healScreenAnimation && !healScreenAnimation->isPlaying()) healScreenAnimation->Play();
    ChangeHealth(heal);
}

void PlayerHealth::ChangeHealth(float value) {
    health = UpdateStatValue(health, value);
    UpdateStatBar(health);
    // The clamp makes the exact comparison work: 30 health less 100 damage gives 0, not -70.
    // Listeners run before the controls are taken away.
    if (health == 0.0f) PlayerDeath.Invoke();
    PlayerController* controller = FindObjectOfType<PlayerController>();
    if (controller && health <= 0.0f) {
        controller->SetControlsOn(false);
        controller->UnequipItem();
    }
}

}  // namespace Vesk::PlayerStats
