// Curves join their keys with straight lines and hold the end values outside them.
#include <gtest/gtest.h>

#include "platform/animation/AnimationCurve.h"

using engine::AnimationCurve;

namespace {

TEST(AnimationCurveTest, ValuesLieOnTheLinesBetweenKeysAndHoldOutside) {
    AnimationCurve curve{{{0, 1}, {0.5f, 0}, {1, 0.5f}}};
    struct Case {
        float time, value;
    };
    for (const Case& c : std::vector<Case>{{-1, 1}, {0, 1}, {0.25f, 0.5f}, {0.5f, 0}, {0.75f, 0.25f}, {1, 0.5f}, {3, 0.5f}})
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << c.time;
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.3f), 0.0f);
    EXPECT_NEAR(AnimationCurve::Linear().Evaluate(0.3f), 0.3f, 1e-6f);
}

}  // namespace
