/*
 * Turns a composite path into settings and then computes one value from the values of its parts.
 * Parse picks the kind and checks its parameters; PartIndex gives the slot a named part fills;
 * Evaluate reads the caller's array in that slot order. Evaluate keeps no state, so the result
 * depends on the settings and the values passed in. Alongside the value it reports an actuation,
 * which for an axis is the winning part's push rather than the size of the value.
 */
#include "platform/input/InputComposite.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/input/InputControl.h"
#include "platform/input/InputNamedValue.h"

namespace engine {

namespace {
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The order is a contract: PartIndex returns positions in these lists and Evaluate reads parts[0]
// to parts[3] by the same positions, so reordering one side would swap directions.
constexpr const char* kVectorParts[] = {"up", "down", "left", "right"};
constexpr const char* kAxisParts[] = {"negative", "positive"};
}  // namespace

// Settings are gathered in a local composite and copied to `out` at the end, so a failed parse
// leaves `out` as it was.
bool InputComposite::Parse(std::string_view path, InputComposite& out, std::string& error) {
    std::vector<InputNamedValue> items;
    if (!InputNamedValue::ParseList(path, items, error)) return false;
    if (items.size() != 1) {
        error = "composite path \"" + std::string(path) + "\" must name one composite";
        return false;
    }
    const InputNamedValue& item = items.front();
    InputComposite c;
    if (EqualsNoCase(item.name, "2DVector") || EqualsNoCase(item.name, "Dpad")) {
        c._kind = Kind::Vector2D;
        int mode = 0;
        if (!item.OnlyKnown({"mode"}, error) || !item.ReadInt("mode", mode, error)) return false;
        // The range is checked before the cast, so _mode holds one of the enum's named values.
        if (mode < 0 || mode > 2) {
            error = "2DVector mode must be 0, 1 or 2, not " + std::to_string(mode);
            return false;
        }
        c._mode = static_cast<Mode>(mode);
    } else if (EqualsNoCase(item.name, "1DAxis") || EqualsNoCase(item.name, "Axis")) {
        c._kind = Kind::Axis1D;
        int side = 0;
        if (!item.OnlyKnown({"minValue", "maxValue", "whichSideWins"}, error) ||
            !item.ReadFloat("minValue", c._minValue, error) || !item.ReadFloat("maxValue", c._maxValue, error) ||
            !item.ReadInt("whichSideWins", side, error))
            return false;
        if (side < 0 || side > 2) {
            error = "1DAxis whichSideWins must be 0, 1 or 2, not " + std::to_string(side);
            return false;
        }
        // Written as a negated comparison so that NaN limits are turned away as well as equal or
        // reversed ones.
        if (!(c._minValue < c._maxValue)) {
            error = "1DAxis needs minValue < maxValue";
            return false;
        }
        c._whichSideWins = static_cast<WhichSideWins>(side);
    } else {
        error = "unknown composite \"" + item.name + "\"";
        return false;
    }
    out = c;
    return true;
}

// Searches the part names of the present kind, so "up" gives 0 on a vector but -1 on an axis.
int InputComposite::PartIndex(std::string_view partName) const {
    if (_kind == Kind::Vector2D) {
        for (int i = 0; i < 4; ++i)
            if (EqualsNoCase(kVectorParts[i], partName)) return i;
    } else {
        for (int i = 0; i < 2; ++i)
            if (EqualsNoCase(kAxisParts[i], partName)) return i;
    }
    return -1;
}

// `parts` must hold four floats for a vector and two for an axis; a part that is not held should
// read 0.
void InputComposite::Evaluate(const float* parts, Vector2& value, float& actuation) const {
    if (_kind == Kind::Vector2D) {
        float up = parts[0], down = parts[1], left = parts[2], right = parts[3];
        // The digital modes reduce each part to 0 or 1 at the press point, so 0.6 counts as a full
        // push and 0.4 as none. Opposite held parts cancel out.
        if (_mode != Mode::Analog) {
            auto held = [](float v) { return v >= InputControl::kPressPoint ? 1.0f : 0.0f; };
            up = held(up);
            down = held(down);
            left = held(left);
            right = held(right);
        }
        value = {right - left, up - down};
        // Up with right gives (1, 1), which becomes about (0.71, 0.71) with actuation 1; in
        // Digital mode it stays (1, 1) with actuation about 1.41. The zero test keeps an idle
        // vector from being normalized.
        if (_mode == Mode::DigitalNormalized && value.sqrMagnitude() > 0.0f) value = value.normalized();
        actuation = value.magnitude();
        return;
    }
    const float negative = std::fabs(parts[0]);
    const float positive = std::fabs(parts[1]);
    // Unlike the digital vector modes, an axis counts a part as held at any non-zero value,
    // without regard to the press point.
    const bool negativeHeld = negative > 0.0f;
    const bool positiveHeld = positive > 0.0f;
    const float mid = (_minValue + _maxValue) * 0.5f;
    bool useNegative = negativeHeld, usePositive = positiveHeld;
    // With both parts held at most one flag survives; Neither clears both, and the axis rests at
    // its midpoint with actuation 0.
    if (negativeHeld && positiveHeld) {
        useNegative = _whichSideWins == WhichSideWins::Negative;
        usePositive = _whichSideWins == WhichSideWins::Positive;
    }
    if (useNegative) {
        // Each side scales from the midpoint to its own limit. With limits 0 and 10 the midpoint
        // is 5: negative at 1 gives 0, positive at 0.5 gives 7.5.
        value = {mid - (mid - _minValue) * negative, 0.0f};
        actuation = negative;
    } else if (usePositive) {
        value = {mid + (_maxValue - mid) * positive, 0.0f};
        actuation = positive;
    } else {
        value = {mid, 0.0f};
        actuation = 0.0f;
    }
}

}  // namespace engine
