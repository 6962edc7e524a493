/*
 * Checks the easing curves and the parsing of their names. A table of known points feeds one
 * parameterised test, while a walk over the enum's name table pins both ends of each listed curve.
 * Name parsing runs on the engine fixture because an unknown name must also leave a warning in the
 * log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineTest.h"
#include "platform/tween/Ease.h"

using namespace engine;

namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

// gtest finds this overload by argument lookup and uses it when it prints a parameter; without it
// the struct would show up as raw bytes.
void PrintTo(const EasePoint& p, std::ostream* os) { *os << EnumName(p.ease) << "@" << p.t; }

class EaseAtPoint : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseAtPoint, MatchesTheCurveFormula) {
    const EasePoint& p = GetParam();
    EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 1e-4f) << EnumName(p.ease) << " at " << p.t;
}

// InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and at 0.75 it is 1 - 2 * 0.25^2 = 0.875. Unset has to
// give OutQuad's 0.75. InBack and OutBack mirror each other: 1 - (-0.0876975) = 1.0876975.
INSTANTIATE_TEST_SUITE_P(KnownPoints, EaseAtPoint,
                         ::testing::Values(EasePoint{Ease::Linear, 0.3f, 0.3f}, EasePoint{Ease::InQuad, 0.5f, 0.25f},
                                           EasePoint{Ease::OutQuad, 0.5f, 0.75f}, EasePoint{Ease::Unset, 0.5f, 0.75f},
                                           EasePoint{Ease::InOutQuad, 0.25f, 0.125f},
                                           EasePoint{Ease::InOutQuad, 0.75f, 0.875f},
                                           EasePoint{Ease::InCubic, 0.5f, 0.125f}, EasePoint{Ease::OutCubic, 0.5f, 0.875f},
                                           EasePoint{Ease::InOutCubic, 0.25f, 0.0625f},
                                           EasePoint{Ease::InSine, 0.5f, 0.29289322f},
                                           EasePoint{Ease::OutSine, 0.5f, 0.70710678f},
                                           EasePoint{Ease::InOutSine, 0.25f, 0.14644661f},
                                           EasePoint{Ease::InQuart, 0.5f, 0.0625f}, EasePoint{Ease::OutQuint, 0.5f, 0.96875f},
                                           EasePoint{Ease::InExpo, 0.5f, 0.03125f}, EasePoint{Ease::OutCirc, 0.5f, 0.8660254f},
                                           // Back curves dip below 0 / pass 1 by the overshoot.
                                           EasePoint{Ease::InBack, 0.5f, -0.0876975f},
                                           EasePoint{Ease::OutBack, 0.5f, 1.0876975f},
                                           EasePoint{Ease::OutBounce, 0.5f, 0.765625f}));

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const auto& [name, value] : EnumTableOf(Ease{}).entries()) {
        Ease e = static_cast<Ease>(value);
        EXPECT_FLOAT_EQ(Easing::Evaluate(e, 0.0f), 0.0f) << name;
        EXPECT_FLOAT_EQ(Easing::Evaluate(e, 1.0f), 1.0f) << name;
        // Input outside 0..1 is held at the nearer end, so a late frame cannot push a value past
        // its target.
        EXPECT_FLOAT_EQ(Easing::Evaluate(e, -0.5f), 0.0f) << name;
        EXPECT_FLOAT_EQ(Easing::Evaluate(e, 2.0f), 1.0f) << name;
    }
}

TEST(Ease, OutBackOvershootGrowsWithItsParameter) {
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.6f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.6f));
    // With an overshoot of 0 the back curve reduces to the cubic one: 1 + (0.6 - 1)^3 = 0.936 for
    // both.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.6f, 0.0f), Easing::Evaluate(Ease::OutCubic, 0.6f), 1e-5f);
}

class EaseNameTest : public test::EngineTest {};

TEST_F(EaseNameTest, NamesParseWithOrWithoutPrefixAndCase) {
    struct Case {
        const char* name;
        Ease expected;
    };
    for (Case c : {Case{"OutBack", Ease::OutBack}, Case{"outback", Ease::OutBack}, Case{"easeInOutSine", Ease::InOutSine},
                   Case{"Linear", Ease::Linear}, Case{"in_out_quad", Ease::InOutQuad}}) {
        // Starts from a value no case expects, so a parse that returns true without writing its
        // result is caught.
        Ease e = Ease::Unset;
        EXPECT_TRUE(Easing::TryParse(c.name, e)) << c.name;
        EXPECT_EQ(e, c.expected) << c.name;
    }
}

TEST_F(EaseNameTest, UnknownNameFallsBackToOutQuadWithAWarning) {
    Ease e = Ease::Linear;
    EXPECT_FALSE(Easing::TryParse("Wobbly", e));
    EXPECT_EQ(Easing::FromName("Wobbly"), Ease::OutQuad);
    EXPECT_TRUE(test::Logged("Unknown ease 'Wobbly'"));
}

}  // namespace
