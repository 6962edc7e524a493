#include "player/stats/PlayerStamina.h"

#include "platform/core/TypeRegistry.h"

namespace Vesk::PlayerStats {

ENGINE_REGISTER(Vesk::PlayerStats::PlayerStamina);

}  // namespace Vesk::PlayerStats
