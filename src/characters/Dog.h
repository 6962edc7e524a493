#pragma once

#include "interaction/IAimTarget.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

// One of the boss's dogs.
class Dog : public engine::Behaviour, public IAimTarget {
public:
    float minSpeed = 0.0f;                         // slowest run speed, units/s
    float maxSpeed = 0.0f;                         // fastest run speed, units/s
    float damage = 0.0f;                           // health taken per bite
    float attackDelay = 0.0f;                      // seconds between bites
    float attackDistance = 0.0f;                   // distance to the player at which it bites
    engine::Ref<engine::AudioClip> attackSound;    // played per bite
    engine::Ref<engine::AudioClip> deathSound;     // played when it dies

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("minSpeed", minSpeed)("maxSpeed", maxSpeed)("damage", damage)("attackDelay", attackDelay)(
            "attackDistance", attackDistance)("attackSound", attackSound)("deathSound", deathSound);
    }

    // Red crosshair, no outline.
    AimReaction GetAimReaction() override { return {{1.0f, 0.0f, 0.0f, 1.0f}, nullptr, false, AimPrecedence::Creature}; }
};
