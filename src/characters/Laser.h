#pragma once

#include "platform/core/Behaviour.h"

namespace Vesk::PlayerStats {
class PlayerHealth;
}

// The boss's laser beam: the player who walks (or is swept) into it is burnt.
class Laser : public engine::Behaviour {
public:
    int damage = 20;   // health taken per touch

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("damage", damage);
    }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<Vesk::PlayerStats::PlayerHealth> _playerHealth;
};
