/*
 * Checks the scalar helpers in Mathf: angle wrapping, stepping towards a target, rounding,
 * interpolation and damping. Most are tested with tables or single calls. SmoothDamp runs in a
 * loop instead, because each step needs the velocity written by the one before; its tests feed
 * value and velocity back in and check every step as well as the end.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(Mathf, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float current, target, expected;
    };
    // Results lie above -180 and up to 180, so a half turn comes out as +180 from either side.
    // Whole turns drop out: from 1080 to -45 is -1125, and adding three turns leaves -45.
    const Case cases[] = {
        {0, 90, 90},      {90, 0, -90},     {0, 270, -90},   {350, 10, 20},   {10, 350, -20},
        {0, 180, 180},    {180, 0, 180},    {-720, 45, 45},  {1080, -45, -45}, {0, 540, 180},
        {-170, 170, -20}, {170, -170, 20},  {0, 0, 0},       {359.5f, 0.5f, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << "DeltaAngle(" << c.current << ", " << c.target << ")";
}

TEST(Mathf, RepeatWrapsIntoZeroToLength) {
    struct Case {
        float t, length, expected;
    };
    // Negative input wraps upwards and isn't mirrored: -3.25 with length 1 gives 0.75. Exact
    // multiples of the length give 0.
    const Case cases[] = {
        {370, 360, 10}, {-10, 360, 350}, {0, 360, 0},   {360, 360, 0},     {720.5f, 360, 0.5f},
        {-0.5f, 1, 0.5f}, {5, 2.5f, 0}, {3.25f, 1, 0.25f}, {-3.25f, 1, 0.75f}, {-360, 360, 0},
    };
    for (const Case& c : cases) {
        float r = Mathf::Repeat(c.t, c.length);
        EXPECT_NEAR(r, c.expected, 1e-4f) << "Repeat(" << c.t << ", " << c.length << ")";
        EXPECT_GE(r, 0.0f);
        EXPECT_LE(r, c.length);
    }
}

TEST(Mathf, PingPongGoesUpAndBack) {
    // The pattern repeats every two lengths: 1.5 is on the way back at 2 - 1.5 = 0.5, and 2.25 is
    // 0.25 into the next round.
    EXPECT_NEAR(Mathf::PingPong(0.5f, 1), 0.5f, 1e-5f);
    EXPECT_NEAR(Mathf::PingPong(1.5f, 1), 0.5f, 1e-5f);
    EXPECT_NEAR(Mathf::PingPong(2.25f, 1), 0.25f, 1e-5f);
    EXPECT_NEAR(Mathf::PingPong(-0.25f, 1), 0.25f, 1e-5f);
}

TEST(Mathf, AngleHelpersGoTheShortWayRound) {
    // The result isn't wrapped: 350 plus half of the 20 degree turn is 360, not 0.
    // MoveTowardsAngle instead returns the target as given once the step reaches it, so the last
    // case is 10 and not 370.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0, 90, 2.0f), 90.0f, 1e-4f);  // t is clamped
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f, 1e-4f);
}

TEST(Mathf, MoveTowardsNeverPassesTheTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 30), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
}

TEST(Mathf, RoundingAndSignFollowTheEngine) {
    // Halves go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(3.5f), 4.0f);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
}

TEST(Mathf, LerpClampsAndInverseLerpUndoesIt) {
    EXPECT_EQ(Mathf::Lerp(2, 4, 0.5f), 3.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 10), 1.0f);
    // An empty range gives 0 instead of a division by zero.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0.0f);
}

TEST(Mathf, ApproximatelyToleratesFloatNoiseOnly) {
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    // Neighbouring floats near one million are 0.0625 apart, so these two differ by a single step.
    // The 0.001 below is thousands of steps at 1.
    EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.06f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

struct DampCase {
    float from, to, smoothTime, dt;
};

// Covers rising and falling values, time steps longer than smoothTime, a tiny gap and a smoothTime
// of 0.
const DampCase kDampCases[] = {
    {0, 10, 0.3f, 1.0f / 60},  {10, -5, 0.3f, 1.0f / 60}, {0, 1, 0.05f, 0.1f},
    {0, 1, 0.1f, 1.0f},        {5, 5.001f, 1.0f, 0.02f},  {-3, 3, 0.0f, 0.02f},
};

TEST(Mathf, SmoothDampConvergesWithoutOvershooting) {
    for (const DampCase& c : kDampCases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " smoothTime " << c.smoothTime << " dt "
                                          << c.dt);
        float value = c.from;
        float velocity = 0;
        // Folds both directions into one check. Going from 10 to -5 the sign is -1, so a value of
        // -6 gives (-6 + 5) * -1 = 1, which is above 0 and counts as overshoot.
        float sign = c.to > c.from ? 1.0f : -1.0f;
        float previous = value;
        // Simulates 20 smoothing times plus one second, or 7 seconds for 0.3. The floor of 0.05
        // gives a smoothTime of 0 a run of 2 seconds.
        for (float t = 0; t < 20 * std::max(c.smoothTime, 0.05f) + 1; t += c.dt) {
            value = Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, Mathf::Infinity, c.dt);
            ASSERT_LE((value - c.to) * sign, 0.0f) << "overshot to " << value;
            ASSERT_GE((value - previous) * sign, 0.0f) << "turned back at " << value;
            previous = value;
        }
        EXPECT_NEAR(value, c.to, 1e-3f);
        EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    }
}

TEST(Mathf, SmoothDampRespectsMaxSpeed) {
    const float maxSpeed = 2.0f;
    const float dt = 1.0f / 60;
    float value = 0;
    float velocity = 0;
    float fastest = 0;
    for (int i = 0; i < 60 * 10; ++i) {
        float next = Mathf::SmoothDamp(value, 100, velocity, 0.5f, maxSpeed, dt);
        // Speed is worked out from the distance covered, so the limit is checked on the real
        // movement as well as on the reported velocity.
        float speed = (next - value) / dt;
        ASSERT_LE(speed, maxSpeed * 1.001f) << "step " << i;
        ASSERT_LE(velocity, maxSpeed * 1.001f) << "step " << i;
        fastest = std::max(fastest, speed);
        value = next;
    }
    EXPECT_GT(fastest, maxSpeed * 0.95f);  // the limit is reached, not just respected
    // 600 steps of 1/60 make 10 seconds, or 20 units at full speed. The margin covers the time
    // spent speeding up, and the target at 100 is too far away to be reached.
    EXPECT_NEAR(value, 10 * maxSpeed, 1.5f);
}

}  // namespace
}  // namespace engine
