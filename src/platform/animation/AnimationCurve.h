#pragma once

#include <vector>

#include "platform/core/Fields.h"

namespace engine {

// A curve of keys joined by straight lines; before the first key and after the last it holds
// their values. Written in scene files as {"keys": [{"time": 0, "value": 0}, ...]}.
struct AnimationCurve {
    struct Keyframe {
        float time = 0.0f;
        float value = 0.0f;
        void Fields(FieldVisitor& v) { v("time", time)("value", value); }
    };

    std::vector<Keyframe> keys;  // in rising time order

    void Fields(FieldVisitor& v) { v("keys", keys); }

    // The straight line from (0, 0) to (1, 1).
    static AnimationCurve Linear() { return AnimationCurve{{{0.0f, 0.0f}, {1.0f, 1.0f}}}; }

    // The curve's value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;
};

}  // namespace engine
