/*
 * Runs one endless coroutine from Awake that finds a target, measures the distance to it, beeps
 * and waits out the rest of the interval. The activation flag is read once per round, so switching
 * it off lets a beep already begun finish.
 */
#include "interaction/HandItemRadar.h"

#include <algorithm>

#include "interaction/IRadarTarget.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

using namespace engine;

ENGINE_REGISTER(HandItemRadar);

void HandItemRadar::Awake() {
    HandItem::Awake();
    if (auto* target = dynamic_cast<Component*>(FindTarget())) _targetObject = target;
    if (radarObject) radarObject->SetActive(false);
    StartCoroutine(Beeping());
}

float HandItemRadar::BeepInterval(float distanceToTarget) const {
    // With a maxDistance of 10, a distance of 5 gives 0.5; where the curve also yields 0.5, the
    // default interval is 0.2 + 1.8 * 0.5 = 1.1 s.
    float d = maxDistance > 0.0f ? std::clamp(distanceToTarget / maxDistance, 0.0f, 1.0f) : 1.0f;
    float c = std::clamp(distanceToIntervalCurve.Evaluate(d), 0.0f, 1.0f);
    return minBeepInterval + (maxBeepInterval - minBeepInterval) * c;
}

IRadarTarget* HandItemRadar::FindTarget() {
    IRadarTarget* found = nullptr;
    Object::ForEachComponent(false, [&](Component* c) {
        found = dynamic_cast<IRadarTarget*>(c);
        return found == nullptr;
    });
    return found;
}

Coroutine HandItemRadar::Beeping() {
    _objectActivated = true;
    float sinceLookup = 0.0f;
    while (true) {
        // A scene without a target yet is searched again now and then, not every frame.
        if (!_targetObject && sinceLookup >= TargetLookupInterval) {
            sinceLookup = 0.0f;
            if (auto* target = dynamic_cast<Component*>(FindTarget())) _targetObject = target;
        }
        auto* target = dynamic_cast<IRadarTarget*>(_targetObject.get());
        if (!_objectActivated || !target) {
            // Without this wait an idle radar would loop forever inside a single frame.
            co_await NextFrame();
            sinceLookup += Time::deltaTime();
            continue;
        }
        Vector3 from = radarObject ? radarObject->transform()->position() : transform()->position();
        float interval = BeepInterval(Vector3::Distance(from, target->RadarTargetPosition()));
        if (radarObject) radarObject->SetActive(true);
        if (beepSound) {
            beepSound->Stop();
            beepSound->Play();
        }
        co_await WaitForSeconds(BeepDuration);
        if (radarObject) radarObject->SetActive(false);
        // The lit time counts towards the interval: 1.1 s leaves 1.0 s dark, and an interval below
        // 0.1 s leaves no extra wait.
        co_await WaitForSeconds(std::max(interval - BeepDuration, 0.0f));
    }
}
