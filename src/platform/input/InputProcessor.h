#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"

namespace engine {

// A step that changes a binding's or an action's value before the action sees it.
class InputProcessor {
public:
    // Dead-zone bounds used when a dead-zone processor gives none.
    static constexpr float kDefaultDeadzoneMin = 0.125f;
    static constexpr float kDefaultDeadzoneMax = 0.925f;

    enum class Kind {
        Invert,            // float: -v
        Scale,             // float: v * factor (default 1)
        Clamp,             // float: clamp to min..max (default 0..1)
        AxisDeadzone,      // float: dead zone min..max mapped to 0..1, sign kept
        InvertVector2,     // 2D: negate x (invertX, default true) and y (invertY, default true)
        ScaleVector2,      // 2D: (x * x, y * y) with factors x and y (default 1)
        NormalizeVector2,  // 2D: unit length, zero stays zero
        StickDeadzone,     // 2D: radial dead zone min..max mapped to 0..1 length
    };

    // Parses "InvertVector2(invertX=false),StickDeadzone" for values that are 2D or not;
    // false with `error` for unknown names, bad parameters or a processor of the other value kind.
    static bool ParseList(std::string_view text, bool vectorValue, std::vector<InputProcessor>& out, std::string& error);
    // Runs a list in order.
    static Vector2 ProcessAll(const std::vector<InputProcessor>& list, Vector2 value);

    // Processes one value (float values are held in x).
    Vector2 Process(Vector2 value) const;
    Kind kind() const { return _kind; }
    // True for processors of 2D values.
    bool isVector() const { return _kind >= Kind::InvertVector2; }

private:
    static float DeadzoneAdjust(float magnitude, float min, float max);

    Kind _kind = Kind::Scale;
    float _a = 1.0f;  // factor, x factor, or min
    float _b = 1.0f;  // y factor or max
    bool _invertX = true;
    bool _invertY = true;
};

}  // namespace engine
