#pragma once

#include <string>
#include <string_view>

#include "platform/math/Vector2.h"

namespace engine {

// A binding that builds one value from several part bindings: "2DVector(mode=1)" from up, down,
// left and right; "1DAxis" from negative and positive.
class InputComposite {
public:
    enum class Kind { Vector2D, Axis1D };
    // How a 2D vector reads its parts.
    enum class Mode {
        DigitalNormalized = 0,  // a held part is a full unit; the result has length 1
        Digital = 1,            // a held part is a full unit; W with D reads (1, 1)
        Analog = 2,             // parts give their own values; not normalised
    };
    // Which side a 1D axis takes when both parts are held.
    enum class WhichSideWins { Neither = 0, Positive = 1, Negative = 2 };

    static constexpr int kMaxParts = 4;

    // Parses a composite path; false with `error` for unknown composites or bad parameters.
    static bool Parse(std::string_view path, InputComposite& out, std::string& error);

    Kind kind() const { return _kind; }
    Mode mode() const { return _mode; }
    // True when the composite reads as a 2D value.
    bool isVector() const { return _kind == Kind::Vector2D; }
    // Index of a part name ("up", "negative"; case-insensitive), or -1.
    int PartIndex(std::string_view partName) const;
    // Name of the composite type ("2DVector").
    const char* typeName() const { return _kind == Kind::Vector2D ? "2DVector" : "1DAxis"; }

    // The composite value from the part values (index order as PartIndex), and how far it is pushed.
    void Evaluate(const float* parts, Vector2& value, float& actuation) const;

private:
    Kind _kind = Kind::Vector2D;
    Mode _mode = Mode::DigitalNormalized;
    float _minValue = -1.0f;
    float _maxValue = 1.0f;
    WhichSideWins _whichSideWins = WhichSideWins::Neither;
};

}  // namespace engine
