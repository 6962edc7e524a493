#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

namespace Vesk::PlayerStats {

// Base of the player's bar-shown statistics: a value kept in 0..MaxStatValue and a bar image
// whose fill shows it.
class PlayerStat : public engine::Behaviour {
public:
    engine::Ref<engine::Image> statBar;   // fill amount = value / MaxStatValue

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("statBar", statBar);
    }

    // The full value.
    float MaxStatValue() const { return _maxStatValue; }
    void SetMaxStatValue(float value) { _maxStatValue = value; }

    // `currentValue` + `updateValue`, clamped to 0..MaxStatValue.
    float UpdateStatValue(float currentValue, float updateValue) const;
    // Shows `currentValue` on the bar.
    void UpdateStatBar(float currentValue);

private:
    float _maxStatValue = 100.0f;
};

}  // namespace Vesk::PlayerStats
