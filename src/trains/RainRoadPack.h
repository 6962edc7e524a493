#pragma once

#include "platform/core/GameObject.h"
#include "trains/RoadPack.h"

// The flooded stretch of the road: entering it starts the water rising from its start, and
// the player drowns when it climbs past dieWaterPosY.
class RainRoadPack : public RoadPack {
public:
    engine::Ref<engine::GameObject> water;  // the water surface
    float waterSpeed = 0.1f;                // rise, units per second
    float dieWaterPosY = 5.0f;              // local height of the water that drowns the player

    void Fields(engine::FieldVisitor& v) override {
        RoadPack::Fields(v);
        v("water", water)("waterSpeed", waterSpeed)("dieWaterPosY", dieWaterPosY);
    }
    static void Methods(engine::MethodTable<RainRoadPack>& m) { RoadPack::Methods(m); }

    // How far above dieWaterPosY (world) the water covers the view once he drowned, and how fast.
    static constexpr float CoverHeight = 2.0f;
    static constexpr float CoverDuration = 0.5f;

    // Takes the water's start height (before any pack can be applied on a first frame).
    void Awake() override;
    // The water rises while the pack is current, until it drowns the player.
    void Update() override;
    void OnDestroy() override;

    // Fades the ambience out and stops the water where it is.
    void UnapplySettings() override;
    // The water back at its start, rising.
    void ResetRoad() override;

    bool isWaterUp() const { return _isWaterUp; }
    bool isGameOver() const { return _isGameOver; }

private:
    void Drown();

    float _startWaterY = 0.0f;
    bool _isGameOver = false;
    bool _isWaterUp = false;
    engine::Tween _coverTween;
};
