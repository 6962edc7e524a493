/*
 * Drains or restores stamina each update according to the player's move condition, and takes the
 * jump cost when a jump is announced. Both go through ChangeStamina, so exhaustion is caught
 * whichever caused it. Update then works out whether running and jumping are allowed.
 */
#include "player/stats/PlayerStamina.h"

#include "platform/core/Time.h"
#include "player/Player.h"

namespace Vesk::PlayerStats {

ENGINE_REGISTER(Vesk::PlayerStats::PlayerStamina);

void PlayerStamina::Awake() {
    player = GetComponent<Player>();
    SetMaxStatValue(maxStamina);
}

void PlayerStamina::OnEnable() {
    // The Player may have been added after this component.
    if (!player) player = GetComponent<Player>();
    if (player && !_subscribed) {
        player->OnMoveCondition += engine::Bind(this, &PlayerStamina::OnMoveConditionChanged);
        _subscribed = true;
    }
}

void PlayerStamina::Update() {
    bool running = player && player->CurrentMoveCondition() == MoveConditions::Run;
    float rate = running ? -intencityRunUse : intencityRecoveryStamina;
    ChangeStamina(rate * engine::Time::deltaTime());

    if (activeRunCooldown) {
        // Recovering from 0 to 30 at 5 per second blocks running for 6 s, which stops it
        // flickering on and off near empty.
        if (stamina >= minRecoveryValue) {
            activeRunCooldown = false;
            _runAbility = true;
        }
    } else {
        // Set again on each update outside the cooldown, so SetRunAbility(false) lasts only until
        // then.
        _runAbility = true;
    }
    _jumpAbility = stamina >= jumpUse;
}

void PlayerStamina::OnDisable() {
    if (player && _subscribed) player->OnMoveCondition -= engine::Bind(this, &PlayerStamina::OnMoveConditionChanged);
    _subscribed = false;
}

void PlayerStamina::OnMoveConditionChanged(MoveConditions condition) {
    // A jump at exactly 20 stamina leaves 0 and so starts the running cooldown as well.
    if (condition == MoveConditions::Jump) ChangeStamina(-jumpUse);
}

void PlayerStamina::ChangeStamina(float value) {
    stamina = UpdateStatValue(stamina, value);
    UpdateStatBar(stamina);
    if (stamina <= 0.0f) {
        activeRunCooldown = true;
        _runAbility = false;
    }
}

}  // namespace Vesk::PlayerStats
