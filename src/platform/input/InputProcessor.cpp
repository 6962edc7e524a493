/*
 * Parses processor lists and applies them to input values. ParseList gets named items from
 * InputNamedValue, gives each processor its defaults, lets the parameters overwrite them and
 * checks that it fits the wanted value kind; ProcessAll then passes a value through the list, each
 * step receiving the previous result. Single values travel in x of a Vector2, and the float
 * processors return y as zero. The fields _a and _b change meaning with the kind, so parsing and
 * Process must agree on them.
 */
#include "platform/input/InputProcessor.h"

#include <cmath>

#include "platform/input/InputNamedValue.h"

namespace engine {

bool InputProcessor::ParseList(std::string_view text, bool vectorValue, std::vector<InputProcessor>& out, std::string& error) {
    out.clear();
    std::vector<InputNamedValue> items;
    if (!InputNamedValue::ParseList(text, items, error)) return false;
    for (const InputNamedValue& item : items) {
        InputProcessor p;
        bool ok = true;
        if (item.name == "Invert") {
            p._kind = Kind::Invert;
            ok = item.OnlyKnown({}, error);
        } else if (item.name == "Scale") {
            p._kind = Kind::Scale;
            p._a = 1.0f;
            ok = item.OnlyKnown({"factor"}, error) && item.ReadFloat("factor", p._a, error);
        } else if (item.name == "Clamp") {
            p._kind = Kind::Clamp;
            // Defaults go in before the reads, since ReadFloat leaves its target alone when the
            // parameter is missing.
            p._a = 0.0f;
            p._b = 1.0f;
            ok = item.OnlyKnown({"min", "max"}, error) && item.ReadFloat("min", p._a, error) && item.ReadFloat("max", p._b, error);
        } else if (item.name == "AxisDeadzone" || item.name == "StickDeadzone") {
            p._kind = item.name == "AxisDeadzone" ? Kind::AxisDeadzone : Kind::StickDeadzone;
            p._a = kDefaultDeadzoneMin;
            p._b = kDefaultDeadzoneMax;
            ok = item.OnlyKnown({"min", "max"}, error) && item.ReadFloat("min", p._a, error) && item.ReadFloat("max", p._b, error);
            // Keeping min below max keeps the divisor in DeadzoneAdjust above zero.
            if (ok && !(p._a >= 0.0f && p._a < p._b)) {
                error = item.name + " needs 0 <= min < max";
                ok = false;
            }
        } else if (item.name == "InvertVector2") {
            p._kind = Kind::InvertVector2;
            ok = item.OnlyKnown({"invertX", "invertY"}, error) && item.ReadBool("invertX", p._invertX, error) &&
                 item.ReadBool("invertY", p._invertY, error);
        } else if (item.name == "ScaleVector2") {
            p._kind = Kind::ScaleVector2;
            ok = item.OnlyKnown({"x", "y"}, error) && item.ReadFloat("x", p._a, error) && item.ReadFloat("y", p._b, error);
        } else if (item.name == "NormalizeVector2") {
            p._kind = Kind::NormalizeVector2;
            ok = item.OnlyKnown({}, error);
        } else {
            error = "unknown processor \"" + item.name + "\"";
            return false;
        }
        if (!ok) return false;
        // isVector compares enum order, so in Kind a new 2D processor belongs after InvertVector2
        // and a float one before it.
        if (p.isVector() != vectorValue) {
            error = "processor " + item.name + (vectorValue ? " works on single values, not on 2D values"
                                                            : " works on 2D values, not on single values");
            return false;
        }
        out.push_back(p);
    }
    return true;
}

Vector2 InputProcessor::ProcessAll(const std::vector<InputProcessor>& list, Vector2 value) {
    for (const InputProcessor& p : list) value = p.Process(value);
    return value;
}

// Rescales the range between min and max to 0..1, so output rises from zero without a jump at the
// edge. With 0.125 and 0.925, an input of -0.525 gives -(0.4 / 0.8) = -0.5.
float InputProcessor::DeadzoneAdjust(float magnitude, float min, float max) {
    const float a = std::fabs(magnitude);
    if (a < min) return 0.0f;
    const float sign = magnitude < 0 ? -1.0f : 1.0f;
    if (a > max) return sign;
    return sign * (a - min) / (max - min);
}

Vector2 InputProcessor::Process(Vector2 v) const {
    switch (_kind) {
        case Kind::Invert: return {-v.x, 0.0f};
        case Kind::Scale: return {v.x * _a, 0.0f};
        case Kind::Clamp: return {Mathf::Clamp(v.x, _a, _b), 0.0f};
        case Kind::AxisDeadzone: return {DeadzoneAdjust(v.x, _a, _b), 0.0f};
        case Kind::InvertVector2: return {_invertX ? -v.x : v.x, _invertY ? -v.y : v.y};
        case Kind::ScaleVector2: return {v.x * _a, v.y * _b};
        case Kind::NormalizeVector2: {
            const float m = v.magnitude();
            return m > 0.0f ? v / m : Vector2::zero();
        }
        // Changes the length and keeps the direction: with the default bounds, (0.3, 0.4) has
        // length 0.5, adjusted to 0.46875, so the vector is multiplied by 0.9375. The zero case
        // also avoids dividing by a zero length when min is 0.
        case Kind::StickDeadzone: {
            const float m = v.magnitude();
            const float adjusted = DeadzoneAdjust(m, _a, _b);
            return adjusted == 0.0f ? Vector2::zero() : v * (adjusted / m);
        }
    }
    return v;
}

}  // namespace engine
