#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "player/MoveConditions.h"
#include "player/footsteps/StepData.h"

namespace Vesk {

class Player;

// Footsteps that follow the distance the feet travel: one clip every stepInterval units, and
// one at once on starting to walk, starting to run and landing. Sits on the body next to Player.
class VeskFootstepSFX : public engine::Behaviour {
public:
    float stepInterval = 0.5f;                      // units of travel per step sound
    float rayDistance = 0.5f;                       // length of the downward probe that must find a floor
    engine::Ref<StepData> baseStepData;             // the step set used
    std::vector<engine::Ref<StepData>> stepsData;   // further step sets per floor texture (not used to choose)
    engine::Ref<Player> player;                     // the Player on the same object
    engine::Ref<engine::AudioSource> audioSource;   // the source the steps play on
    engine::Vector3 lastStepPosition;               // feet position at the previous physics step
    float distanceTraveled = 0.0f;                  // units since the last step sound

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("stepInterval", stepInterval)("rayDistance", rayDistance)("baseStepData", baseStepData)(
            "stepsData", stepsData)("audioSource", audioSource)("lastStepPosition", lastStepPosition)(
            "distanceTraveled", distanceTraveled);
    }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;

    // Plays a step at `currentStepPosition` if a floor lies below and no step still sounds.
    void PlayFootstepSFX(engine::Vector3 currentStepPosition);
    // Adds the travel since the previous physics step; returns the distance since the last step.
    float CalculateDistanceTraveled(engine::Vector3 currentStepPosition);
    // Travel is measured afresh from every change; walking, running and landing step at once.
    void OnChangeMoveCondition(MoveConditions condition);

private:
    // Bottom centre of the body's capsule.
    engine::Vector3 FeetPosition() const;

    bool _subscribed = false;
};

}  // namespace Vesk
