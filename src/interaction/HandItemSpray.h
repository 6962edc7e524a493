#pragma once

#include "interaction/HandItem.h"
#include "platform/core/Coroutine.h"
#include "platform/render/ParticleSystem.h"

// A spray can: a tap paints what the crosshair shows (the marks take the paint) and sprays a
// cloud for 0.4 s, during which further taps are ignored.
class HandItemSpray : public HandItem {
public:
    engine::Ref<engine::ParticleSystem> sprayEffect;  // the cloud, started on each spray

    void Fields(engine::FieldVisitor& v) override {
        HandItem::Fields(v);
        v("sprayEffect", sprayEffect);
    }

    // Seconds of real time one spray lasts; taps during it are ignored.
    static constexpr float SprayDuration = 0.4f;

    void UseItem(const engine::RaycastHit& hit) override;
    bool IsSpraying() const { return _isSpraying; }

private:
    engine::Coroutine EndSpray();
    bool _isSpraying = false;
};
