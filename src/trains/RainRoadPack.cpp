/*
 * Raises water over a road until it passes a set height and drowns the player. Awake notes the
 * starting height, ResetRoad puts the water back there and starts the rise, Update lifts it each
 * frame, and UnapplySettings halts it where it stands.
 */
#include "trains/RainRoadPack.h"

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "player/stats/PlayerHealth.h"

using namespace engine;

ENGINE_REGISTER(RainRoadPack);

void RainRoadPack::Awake() {
    if (water) _startWaterY = water->transform()->position().y;
}

void RainRoadPack::Update() {
    if (_isGameOver || !_isWaterUp || !water) return;
    Transform* t = water->transform();
    // Scaled by frame time, so the speed is in units per second: 0.5 over a 0.02 s frame lifts the
    // water by 0.01.
    t->SetPosition(t->position() + Vector3(0.0f, waterSpeed * Time::deltaTime(), 0.0f));
    if (t->localPosition().y > dieWaterPosY) Drown();
}

void RainRoadPack::OnDestroy() {
    _coverTween.Kill();
    RoadPack::OnDestroy();
}

void RainRoadPack::UnapplySettings() {
    RoadPack::UnapplySettings();
    _isWaterUp = false;
}

void RainRoadPack::ResetRoad() {
    if (!water) {
        Debug::LogWarning("RainRoadPack: '" + gameObject()->name() + "' has no water to raise");
        return;
    }
    // A cover tween still running would go on moving the water after it is put back.
    _coverTween.Kill();
    Transform* t = water->transform();
    Vector3 p = t->position();
    p.y = _startWaterY;
    t->SetPosition(p);
    _isWaterUp = true;
}

void RainRoadPack::Drown() {
    // Stops Update from lifting the water further, so the damage is dealt once and the tween alone
    // moves it.
    _isGameOver = true;
    if (auto* health = FindObjectOfType<Vesk::PlayerStats::PlayerHealth>()) health->SetDamage(100.0f);
    _coverTween = Tween::MoveY(water->transform(), dieWaterPosY + CoverHeight, CoverDuration);
}
