#pragma once

#include <type_traits>

#include "platform/core/Enum.h"

namespace Vesk::Utils {

class EnumUtils {
public:
    // True when the value equals the sum of every declared member (all flags set).
    template <engine::NamedEnum T>
    static bool IsMaximumSelection(T states) {
        long long sum = 0;
        for (const auto& entry : EnumTableOf(T{}).entries()) sum += entry.second;
        return static_cast<long long>(static_cast<std::underlying_type_t<T>>(states)) == sum;
    }
};

}  // namespace Vesk::Utils
