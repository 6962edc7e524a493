/*
 * Supplies the clamped arithmetic and bar display that health and stamina share; the caller stores
 * the returned value itself.
 */
#include "player/stats/PlayerStat.h"

#include "platform/math/Mathf.h"

namespace Vesk::PlayerStats {

ENGINE_REGISTER(Vesk::PlayerStats::PlayerStat);

float PlayerStat::UpdateStatValue(float currentValue, float updateValue) const {
    return engine::Mathf::Clamp(currentValue + updateValue, 0.0f, _maxStatValue);
}

void PlayerStat::UpdateStatBar(float currentValue) {
    // The maximum must be positive because it is the divisor.
    if (statBar && _maxStatValue > 0.0f) statBar->SetFillAmount(currentValue / _maxStatValue);
}

}  // namespace Vesk::PlayerStats
