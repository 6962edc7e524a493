#pragma once

#include "platform/core/Ref.h"
#include "player/MoveConditions.h"
#include "player/stats/PlayerStat.h"

namespace Vesk {
class Player;
}

namespace Vesk::PlayerStats {

// Stamina on the player body: running drains it, anything else restores it, and it gates
// running and jumping. Emptied, it blocks running until it is back at minRecoveryValue.
class PlayerStamina : public PlayerStat {
public:
    static constexpr float maxStamina = 100.0f;   // full stamina

    float stamina = 100.0f;                   // current stamina
    float intencityRunUse = 5.0f;             // drain per second while running
    float jumpUse = 20.0f;                    // cost of a jump, and the least stamina a jump needs
    float intencityRecoveryStamina = 5.0f;    // recovery per second in every other condition
    float minRecoveryValue = 30.0f;           // stamina at which running is allowed again after exhaustion
    engine::Ref<Player> player;               // the Player on the same object
    bool activeRunCooldown = false;           // exhausted: running blocked until minRecoveryValue

    void Fields(engine::FieldVisitor& v) override {
        PlayerStat::Fields(v);
        v("stamina", stamina)("intencityRunUse", intencityRunUse)("jumpUse", jumpUse)(
            "intencityRecoveryStamina", intencityRecoveryStamina)("minRecoveryValue", minRecoveryValue)(
            "activeRunCooldown", activeRunCooldown);
    }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Running allowed (false until the first update).
    bool RunAbility() const { return _runAbility; }
    void SetRunAbility(bool value) { _runAbility = value; }
    // Jumping allowed (false until the first update).
    bool JumpAbility() const { return _jumpAbility; }
    void SetJumpAbility(bool value) { _jumpAbility = value; }

    // A jump's take-off costs jumpUse.
    void OnMoveConditionChanged(MoveConditions condition);

private:
    void ChangeStamina(float value);

    bool _runAbility = false;
    bool _jumpAbility = false;
    bool _subscribed = false;
};

}  // namespace Vesk::PlayerStats
