#pragma once

#include <string_view>

#include "platform/core/Enum.h"

namespace engine {

// Named easing curves. `Unset` stands for the default curve (out-quad).
ENGINE_ENUM(Ease, int,
            Unset = 0, Linear = 1,
            InSine = 2, OutSine = 3, InOutSine = 4,
            InQuad = 5, OutQuad = 6, InOutQuad = 7,
            InCubic = 8, OutCubic = 9, InOutCubic = 10,
            InQuart = 11, OutQuart = 12, InOutQuart = 13,
            InQuint = 14, OutQuint = 15, InOutQuint = 16,
            InExpo = 17, OutExpo = 18, InOutExpo = 19,
            InCirc = 20, OutCirc = 21, InOutCirc = 22,
            InElastic = 23, OutElastic = 24, InOutElastic = 25,
            InBack = 26, OutBack = 27, InOutBack = 28,
            InBounce = 29, OutBounce = 30, InOutBounce = 31)

// Evaluates easing curves.
class Easing {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;
    static constexpr Ease kDefault = Ease::OutQuad;

    // The eased value of `t` (0..1); back curves overshoot by `overshoot`.
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
    // The curve named `name` ("OutBack", "outback" and "easeOutBack" all work); false when unknown.
    static bool TryParse(std::string_view name, Ease& out);
    // The curve named `name`, or the default with a warning in the log when the name is unknown.
    static Ease FromName(std::string_view name);
};

}  // namespace engine
