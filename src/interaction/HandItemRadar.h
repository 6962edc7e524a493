#pragma once

#include "interaction/HandItem.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"

class IRadarTarget;

// A radar: in the hand it beeps, faster the nearer its target, and lights up on each beep.
class HandItemRadar : public HandItem {
public:
    engine::Ref<engine::AudioSource> beepSound;        // one beep, restarted per beep
    engine::Ref<engine::GameObject> radarObject;       // shown during each beep; the distance is measured from it
    engine::AnimationCurve distanceToIntervalCurve = engine::AnimationCurve::Linear();  // distance 0..1 to interval 0..1
    float maxDistance = 10.0f;                         // from this distance on, the slowest beeping, units
    float maxBeepInterval = 2.0f;                      // seconds between beeps far away
    float minBeepInterval = 0.2f;                      // seconds between beeps at the target

    void Fields(engine::FieldVisitor& v) override {
        HandItem::Fields(v);
        v("beepSound", beepSound)("radarObject", radarObject)("distanceToIntervalCurve", distanceToIntervalCurve)(
            "maxDistance", maxDistance)("maxBeepInterval", maxBeepInterval)("minBeepInterval", minBeepInterval);
    }

    // Seconds the light stays on per beep.
    static constexpr float BeepDuration = 0.1f;
    // Seconds between searches for a target while the scene has none.
    static constexpr float TargetLookupInterval = 0.5f;

    // Takes the scene's radar target, hides the light and starts beeping.
    void Awake() override;

    // Seconds from one beep to the next at this distance from the target.
    float BeepInterval(float distanceToTarget) const;
    // The target of this scene, or null while there is none.
    static IRadarTarget* FindTarget();

    bool objectActivated() const { return _objectActivated; }
    void SetObjectActivated(bool value) { _objectActivated = value; }

private:
    engine::Coroutine Beeping();

    // Found again while missing: the target may come later than the radar.
    engine::Ref<engine::Component> _targetObject;
    bool _objectActivated = false;
};
