/*
 * Finds the first pair of keys whose later key is not before the given time and interpolates
 * between them: from (0, 0) to (1, 10), time 0.25 gives 2.5.
 */
#include "platform/animation/AnimationCurve.h"

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        if (time > b.time) continue;
        float span = b.time - a.time;
        if (span <= 0.0f) return b.value;
        return a.value + (b.value - a.value) * (time - a.time) / span;
    }
    return keys.back().value;
}

}  // namespace engine
