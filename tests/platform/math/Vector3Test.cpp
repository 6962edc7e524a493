/*
 * Checks the vector helpers that carry a rule beyond plain arithmetic: smoothing, angles, limits,
 * approximate equality and projection. The smoothing tests feed each result and the velocity back
 * into the next call, as a frame loop would. The others compare single calls with values worked
 * out by hand.
 */
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include "MathTestUtil.h"

namespace engine {
namespace {

TEST(Vector3, SmoothDampConvergesAlongTheLineWithoutOvershooting) {
    const Vector3 from{1, 2, 3};
    const Vector3 to{-4, 7, 0};
    const Vector3 direction = (to - from).normalized();
    // The largest step, 1.0, is over three times the smoothing time of 0.3, which is where
    // overshooting is most likely.
    for (float dt : {1.0f / 60, 0.1f, 1.0f}) {
        SCOPED_TRACE(dt);
        Vector3 value = from;
        Vector3 velocity;
        for (float t = 0; t < 10; t += dt) {
            value = Vector3::SmoothDamp(value, to, velocity, 0.3f, Mathf::Infinity, dt);
            // A positive dot product means the value has gone past the target. The cross product
            // below is zero only while it stays on the line.
            ASSERT_LE(Vector3::Dot(value - to, direction), 1e-5f) << "overshot to " << value;
            ASSERT_TRUE(VectorNear(Vector3::Cross(value - from, direction), Vector3::zero(), 1e-4f));
        }
        EXPECT_TRUE(VectorNear(value, to, 1e-3f));
        EXPECT_TRUE(VectorNear(velocity, Vector3::zero(), 1e-2f));
    }
}

TEST(Vector3, SmoothDampRespectsMaxSpeed) {
    const float maxSpeed = 3.0f;
    const float dt = 0.02f;
    Vector3 value;
    Vector3 velocity;
    for (int i = 0; i < 500; ++i) {
        // A step may cover 3 * 0.02 = 0.06, so 500 steps cover about 30 of the 112 units to the
        // target. The motion is thus still at full speed when the loop ends.
        Vector3 next = Vector3::SmoothDamp(value, {100, 50, 0}, velocity, 0.25f, maxSpeed, dt);
        ASSERT_LE((next - value).magnitude() / dt, maxSpeed * 1.001f) << "step " << i;
        value = next;
    }
    EXPECT_GT(velocity.magnitude(), maxSpeed * 0.9f);  // the limit is reached, not just respected
}

TEST(Vector3, AnglesAreInDegreesAndSignedByTheAxis) {
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {-2, 0, 0}), 180.0f, 1e-3f);
    // A zero vector has no direction, and the angle is then defined as 0.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
    // Left-handed, y up: turning from forward to right is clockwise seen from above, +90 about up.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);
}

TEST(Vector3, MoveTowardsAndClampMagnitudeStopAtTheLimit) {
    EXPECT_TRUE(VectorNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}, 1e-6f));
    EXPECT_TRUE(VectorNear(Vector3::MoveTowards({0, 0, 0}, {1, 1, 0}, 5), {1, 1, 0}, 0.0f));
    // The length is 5, so the vector is scaled by 2.5 / 5. The shorter one below must come back
    // unchanged to the last bit.
    EXPECT_TRUE(VectorNear(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}, 1e-6f));
    EXPECT_TRUE(VectorNear(Vector3::ClampMagnitude({0.3f, 0.4f, 0}, 2.5f), {0.3f, 0.4f, 0}, 0.0f));
}

TEST(Vector3, TinyVectorsNormalizeToZeroAndEqualityIsApproximate) {
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    EXPECT_NEAR(Vector3(0, 3, 4).normalized().magnitude(), 1.0f, 1e-6f);
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1 + 5e-6f, 2, 3));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1 + 1e-4f, 2, 3));
}

TEST(Vector3, ProjectionSplitsAVectorIntoTwoParts) {
    Vector3 v{2, 3, -1};
    // The normal is not of unit length on purpose: Project must divide by its squared length, 6 /
    // 4 * 2 = 3.
    Vector3 n{0, 2, 0};
    EXPECT_TRUE(VectorNear(Vector3::Project(v, n), {0, 3, 0}, 1e-6f));
    EXPECT_TRUE(VectorNear(Vector3::ProjectOnPlane(v, n), {2, 0, -1}, 1e-6f));
    EXPECT_TRUE(VectorNear(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}, 1e-6f));
}

}  // namespace
}  // namespace engine
