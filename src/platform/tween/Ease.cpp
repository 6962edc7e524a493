/*
 * Maps progress to an eased value through closed-form curves, and turns curve names into Ease
 * values. Evaluate keeps no state and settles both ends before it chooses a formula. FromName goes
 * through TryParse, which searches the enum's own table, so a new enumerator can be parsed at once
 * but follows out-quad until Evaluate has a case for it.
 */
#include "platform/tween/Ease.h"

#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/Debug.h"
#include "platform/math/Mathf.h"

namespace engine {

namespace {

// Four parabolas share the steepness n1; the later three shift t to their lowest point and add the
// height there, and neighbours meet at 1. At t = 0.5 the second applies: 0.5 - 1.5 / 2.75 is about
// -0.045, which squared, times 7.5625, plus 0.75 gives about 0.766.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Dropping separators as well as case makes "Out_Back" and "out-back" equal to "outback". The cast
// to unsigned char is needed because std::tolower is undefined for negative char values.
std::string Lower(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != '_' && c != ' ' && c != '-') out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot) {
    constexpr float pi = Mathf::PI;
    // Both ends are exact whatever the curve: InExpo's formula alone would give 2^-10, about
    // 0.001, at t = 0. Clamping also keeps the square roots of the circular curves from going
    // negative.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * pi * 0.5f);
        case Ease::OutSine: return std::sin(t * pi * 0.5f);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return t * t;
        case Ease::Unset:
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f) * 0.5f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            // The factor 4 brings the first half to 4 * 0.125 = 0.5 at the middle; the second half
            // mirrors it with u falling from 1 to 0. At t = 0.75, u is 0.5 and the result 0.9375.
            // Quart and quint need 8 and 16 to meet at 0.5 in the same way.
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u * 0.5f;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            float u = 1.0f - t;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u * u * 0.5f;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = 1.0f - t;
            return 1.0f - u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u * u * u * 0.5f;
        }
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) * 0.5f;
        case Ease::InElastic: {
            constexpr float c4 = 2.0f * pi / 3.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
        }
        case Ease::OutElastic: {
            // The sine repeats every 0.3 of t. The shift of 0.75 is a quarter period, so at t = 0
            // the sine is -1 and the curve starts at 0.
            constexpr float c4 = 2.0f * pi / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        }
        case Ease::InOutElastic: {
            // The period is 4.5 in units of 20t. At t = 0.5 the shift leaves -1.125, a quarter
            // period, so the sine is -1 and both halves give 0.5.
            constexpr float c5 = 2.0f * pi / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) * 0.5f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) * 0.5f + 1.0f;
        }
        case Ease::InBack: {
            // The cubic and square weights differ by exactly 1, so the curve still ends at 1. With
            // the default overshoot, t = 0.5 gives about -0.088, below the start.
            float c3 = overshoot + 1.0f;
            return c3 * t * t * t - overshoot * t * t;
        }
        case Ease::OutBack: {
            float c3 = overshoot + 1.0f;
            float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + overshoot * u * u;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would shrink the swing past the ends, so
            // the overshoot is enlarged first: 1.70158 becomes about 2.595.
            float c2 = overshoot * 1.525f;
            if (t < 0.5f) return (2.0f * t) * (2.0f * t) * ((c2 + 1.0f) * 2.0f * t - c2) * 0.5f;
            float u = 2.0f * t - 2.0f;
            return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) * 0.5f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a full bounce on doubled time, then is scaled by 0.5. At t = 0.25
            // that is (1 - 0.765625) * 0.5, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a number outside the enumerators, such as one cast from an int.
    return 1.0f - (1.0f - t) * (1.0f - t);
}

bool Easing::TryParse(std::string_view name, Ease& out) {
    std::string wanted = Lower(name);
    // The size test keeps a bare "ease" from shrinking to an empty name.
    if (wanted.rfind("ease", 0) == 0 && wanted.size() > 4) wanted.erase(0, 4);
    for (const auto& [enumerator, value] : EnumTableOf(Ease{}).entries()) {
        if (Lower(enumerator) == wanted) {
            out = static_cast<Ease>(value);
            return true;
        }
    }
    return false;
}

Ease Easing::FromName(std::string_view name) {
    // TryParse writes its output only on a match, so the default set here survives an unknown
    // name.
    Ease e = kDefault;
    if (!TryParse(name, e)) Debug::LogWarning("Unknown ease '" + std::string(name) + "'; using OutQuad");
    return e;
}

}  // namespace engine
