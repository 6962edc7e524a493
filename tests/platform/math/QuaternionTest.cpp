/*
 * Checks quaternion rotations in a left-handed, y-up space, where +90 about y turns forward to
 * right. Euler conversion is tested in both directions, from tables of known turns and over a
 * grid. Look, interpolation, stepping and from-to rotations are then compared with Euler angles
 * that give the same result, or by turning a vector and looking at where it lands. Rotations are
 * compared as rotations rather than by component, because q and -q turn everything alike.
 */
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MathTestUtil.h"

namespace engine {
namespace {

constexpr float kTol = 1e-5f;

struct TurnCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// The later cases tell the Z-X-Y order apart from every other order.
const TurnCase kTurns[] = {
    {{90, 0, 0}, Vector3::forward(), {0, -1, 0}},
    {{-90, 0, 0}, Vector3::forward(), {0, 1, 0}},
    {{0, 90, 0}, Vector3::forward(), {1, 0, 0}},
    {{0, -90, 0}, Vector3::forward(), {-1, 0, 0}},
    {{0, 0, 90}, Vector3::right(), {0, 1, 0}},
    {{0, 180, 0}, Vector3::forward(), {0, 0, -1}},
    {{90, 90, 0}, Vector3::up(), {1, 0, 0}},
    {{0, 90, 90}, Vector3::right(), {0, 1, 0}},
    {{90, 0, 90}, Vector3::right(), {0, 0, 1}},
    {{90, 90, 90}, Vector3::right(), {1, 0, 0}},
    {{0, 450, 0}, Vector3::forward(), {1, 0, 0}},
};

// Take {90, 90, 0} applied to up: the x turn gives forward, then the y turn carries forward to
// right, (1, 0, 0). With y first, up would stay where it is and x would then leave it at forward,
// so this row fails for that order.
TEST(Quaternion, EulerAppliesZThenXThenY) {
    for (const TurnCase& c : kTurns)
        EXPECT_TRUE(VectorNear(Quaternion::Euler(c.euler) * c.input, c.expected, kTol)) << "Euler" << c.euler;
}

TEST(Quaternion, EulerIsTheProductOfSingleAxisTurns) {
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // In a product the rightmost factor acts first, so z is written last although it is applied
    // first.
    Quaternion zxy = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                     Quaternion::AngleAxis(50, Vector3::forward());
    EXPECT_TRUE(SameRotation(q, zxy, kTol));
    Vector3 v{0.3f, -0.2f, 0.9f};
    // Here each turn is applied to the vector by itself, which ties the order of quaternion
    // products to the order of nested applications.
    Vector3 stepwise = Quaternion::AngleAxis(40, Vector3::up()) *
                       (Quaternion::AngleAxis(30, Vector3::right()) * (Quaternion::AngleAxis(50, Vector3::forward()) * v));
    EXPECT_TRUE(VectorNear(q * v, stepwise, kTol));
}

TEST(Quaternion, RotationKeepsLengthAndInverseUndoesIt) {
    Quaternion q = Quaternion::Euler(23, -117, 301);
    Vector3 v{1.5f, -2.0f, 0.25f};
    EXPECT_NEAR((q * v).magnitude(), v.magnitude(), kTol);
    EXPECT_TRUE(VectorNear(Quaternion::Inverse(q) * (q * v), v, kTol));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity(), kTol));
}

// When exact is false the expected angles are left empty and are not compared; range and round
// trip are still checked.
struct EulerCase {
    Vector3 input;
    Vector3 expected;  // what eulerAngles reads back; only checked when not near gimbal lock
    bool exact;
};

// Angles come back wrapped into 0 to 360, so -30 reads as 330 and 370 as 10. A pitch beyond 90 has
// no direct reading: 100 becomes 180 - 100 = 80 with y and z each moved by 180, and {-100, 20, 0}
// likewise becomes {280, 200, 180}.
const EulerCase kEulerCases[] = {
    {{0, 0, 0}, {0, 0, 0}, true},
    {{30, 45, 60}, {30, 45, 60}, true},
    {{-30, -45, -60}, {330, 315, 300}, true},
    {{10, 370, -10}, {10, 10, 350}, true},
    {{-89, 720, 0}, {271, 0, 0}, true},
    {{45, -180, 90}, {45, 180, 90}, true},
    {{0, 0, -0.0001f}, {0, 0, 359.9999f}, true},
    {{100, 0, 0}, {80, 180, 180}, true},
    {{-100, 20, 0}, {280, 200, 180}, true},
    {{89.5f, 30, 20}, {89.5f, 30, 20}, true},
    {{-89.5f, 30, 20}, {270.5f, 30, 20}, true},
    // Near and at gimbal lock only the rotation itself must survive.
    {{89.9f, 30, 20}, {}, false},
    {{89.99f, 30, 20}, {}, false},
    {{-89.99f, 45, 10}, {}, false},
    {{90, 30, 0}, {}, false},
    {{90, 30, 20}, {}, false},
    {{-90, 30, 20}, {}, false},
    {{270, 10, 0}, {}, false},
};

TEST(Quaternion, EulerAnglesAreInRangeAndRoundTrip) {
    for (const EulerCase& c : kEulerCases) {
        SCOPED_TRACE(::testing::Message() << "Euler" << c.input);
        Quaternion q = Quaternion::Euler(c.input);
        Vector3 e = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f) << e;
            // The upper bound is strict and needs care in float: adding 360 to a negative angle
            // closer to zero than about 0.000015 rounds to exactly 360.
            EXPECT_LT(e[i], 360.0f) << e;
        }
        // Pitch only spans -90 to 90, which after wrapping is 0 to 90 or 270 to 360.
        EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << e;
        // At a pitch of 90 the y and z turns share one axis, so only their difference counts: {90,
        // 30, 20} is the same rotation as {90, 10, 0}. Comparing single angles there would reject
        // correct answers.
        if (c.exact) {
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], c.expected[i], 2e-3f) << e;
        }
        // The sign may differ after the round trip: by the half-angle formula -30 about x has w =
        // cos(-15) = 0.97, while its reading of 330 has w = cos(165) = -0.97.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-4f)) << e;
    }
}

TEST(Quaternion, EulerAnglesRoundTripOverAGridOfRotations) {
    // These steps are exact in float, so both end values are reached and x lands exactly on -90
    // and 90, the gimbal lock poses. In all 17 * 13 * 9 = 1989 rotations are tried.
    for (float x = -180; x <= 180; x += 22.5f)
        for (float y = -180; y <= 180; y += 30)
            for (float z = -180; z <= 180; z += 45) {
                Quaternion q = Quaternion::Euler(x, y, z);
                EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 1e-4f))
                    << "Euler(" << x << ", " << y << ", " << z << ") read back as " << q.eulerAngles();
            }
}

TEST(Quaternion, LookRotationTurnsForwardOntoTheDirection) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity(), kTol));
    // The length of the direction must not matter.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, 0, 5}), Quaternion::identity(), kTol));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0), kTol));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0), kTol));
    // Looking down is a positive pitch, in line with the Euler table, where +90 about x turns
    // forward to (0, -1, 0).
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, -1, 1}), Quaternion::Euler(45, 0, 0), kTol));
    // Rolled: up given as right.
    Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    EXPECT_TRUE(VectorNear(rolled * Vector3::up(), Vector3::right(), kTol));
    EXPECT_TRUE(VectorNear(rolled * Vector3::forward(), Vector3::forward(), kTol));
}

TEST(Quaternion, LookRotationKeepsUpAsCloseAsPossible) {
    const Vector3 directions[] = {{1, 2, 3}, {-4, 0.5f, -1}, {0.1f, -3, 0.2f}, {7, 0, 0}};
    const Vector3 ups[] = {Vector3::up(), {0.3f, 1, -0.2f}, Vector3::right()};
    for (Vector3 d : directions)
        for (Vector3 up : ups) {
            // Of the twelve pairs only {7, 0, 0} with right is skipped: their cross product is
            // zero, so they span no plane for the new up to lie in.
            if (Vector3::Cross(up, d).sqrMagnitude() < 1e-6f) continue;  // parallel: covered below
            SCOPED_TRACE(::testing::Message() << "LookRotation" << d << up);
            Quaternion q = Quaternion::LookRotation(d, up);
            EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, kTol);
            EXPECT_TRUE(VectorNear(q * Vector3::forward(), d.normalized(), 1e-4f));
            Vector3 newUp = q * Vector3::up();
            // The new up lies in the plane of forward and the wanted up, on the wanted up's side.
            EXPECT_NEAR(Vector3::Dot(newUp, Vector3::Cross(up, d).normalized()), 0.0f, 1e-4f);
            // The plane check alone would also accept the upside-down solution, since newUp and
            // its negative both have a zero dot product there.
            EXPECT_GT(Vector3::Dot(newUp, up), 0.0f);
        }
}

// A vertical direction by itself leaves the heading open, and the rule kept here is to use pure
// pitch. Up is 270 about x, which is the same as -90, and down is 90.
TEST(Quaternion, LookRotationStraightUpOrDownPitchesWithoutYaw) {
    Quaternion up = Quaternion::LookRotation(Vector3::up());
    EXPECT_TRUE(VectorNear(up * Vector3::forward(), Vector3::up(), kTol));
    EXPECT_TRUE(SameRotation(up, Quaternion::Euler(270, 0, 0), kTol));
    Quaternion down = Quaternion::LookRotation(Vector3::down());
    EXPECT_TRUE(VectorNear(down * Vector3::forward(), Vector3::down(), kTol));
    EXPECT_TRUE(SameRotation(down, Quaternion::Euler(90, 0, 0), kTol));
    // With an up that is usable, the roll follows it.
    Quaternion upFacingBack = Quaternion::LookRotation(Vector3::up(), Vector3::back());
    EXPECT_TRUE(VectorNear(upFacingBack * Vector3::forward(), Vector3::up(), kTol));
    EXPECT_TRUE(VectorNear(upFacingBack * Vector3::up(), Vector3::back(), kTol));
}

TEST(Quaternion, LookRotationOfZeroIsIdentity) {
    // The zero tolerance asks for the identity itself, not something close to it, since a zero
    // vector gives no direction to normalize.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity(), 0.0f));
}

TEST(Quaternion, SlerpHalfwayIsHalfTheAngle) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0), kTol));
    Quaternion c = Quaternion::Euler(10, 20, 30);
    Quaternion d = Quaternion::Euler(-40, 100, 5);
    // If the angles from c to s and from s to d are total * t and total * (1 - t), they add up to
    // the whole angle. So s lies on the shortest arc and moves along it at a constant rate.
    float total = Quaternion::Angle(c, d);
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
        Quaternion s = Quaternion::Slerp(c, d, t);
        EXPECT_NEAR(std::sqrt(Quaternion::Dot(s, s)), 1.0f, kTol);
        EXPECT_NEAR(Quaternion::Angle(c, s), total * t, 0.05f) << t;
        EXPECT_NEAR(Quaternion::Angle(s, d), total * (1 - t), 0.05f) << t;
    }
}

TEST(Quaternion, SlerpTakesTheShortestPath) {
    // The two are 20 degrees apart through 0 and 340 the other way round. Halfway must therefore
    // be 0; the long way would end at 180.
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 350, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::identity(), kTol));
    // The same rotation with the other sign takes the same path.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // Negating b flips the sign of its dot product with a, so between them the two calls cover the
    // case where one end has to be negated first and the case where it does not.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::identity(), kTol));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::identity(), kTol));
}

TEST(Quaternion, SlerpClampsTButSlerpUnclampedDoesNot) {
    Quaternion a = Quaternion::Euler(0, 0, 0);
    Quaternion b = Quaternion::Euler(0, 60, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a, kTol));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b, kTol));
    // Past the ends the turn goes on at the same rate: 60 * 2 = 120 and 60 * -0.5 = -30.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 120, 0), kTol));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, -0.5f), Quaternion::Euler(0, -30, 0), kTol));
}

// The usual slerp formula divides by the sine of the angle between its inputs. That is nearly zero
// for half a degree and exactly zero for equal inputs, where it would give 0 / 0, so these cases
// need another route.
TEST(Quaternion, SlerpOfNearlyEqualRotationsStaysBetweenThem) {
    Quaternion a = Quaternion::Euler(0, 30, 0);
    Quaternion b = Quaternion::Euler(0, 30.5f, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 30.25f, 0), kTol));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, a, 0.5f), a, kTol));
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheGivenAngle) {
    Quaternion from = Quaternion::identity();
    Quaternion to = Quaternion::Euler(0, 90, 0);
    Quaternion step = Quaternion::RotateTowards(from, to, 30);
    EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 0.01f);
    // The target is 90 away and the step may be 200, so the result stops at the target instead of
    // passing it.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 200), to, kTol));
}

TEST(Quaternion, AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 0.01f);
    // From 170 to -170 is 340 degrees one way and 20 the other; the smaller one counts.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 170, 0), Quaternion::Euler(0, -170, 0)), 20.0f, 0.01f);
    // Exact zero is stricter than it looks. Through an arccosine, a dot product rounded down to 1
    // - 6e-8 would already read as about 0.04 degrees.
    EXPECT_EQ(Quaternion::Angle(Quaternion::Euler(5, 6, 7), Quaternion::Euler(5, 6, 7)), 0.0f);
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoAnother) {
    // Opposite directions have a zero cross product and so give no turning axis; any perpendicular
    // one will do. The last pair points the same way with different lengths and must give no turn.
    const Vector3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}},
                                {{0, 0, 1}, {0, 0, -1}},
                                {{1, 0, 0}, {-1, 0, 0}},
                                {{1, 2, 3}, {-3, 0.5f, 2}},
                                {{0, 2, 0}, {0, 5, 0}}};
    for (const auto& p : pairs) {
        Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
        EXPECT_TRUE(VectorNear(q * p[0].normalized(), p[1].normalized(), 1e-4f)) << p[0] << " to " << p[1];
    }
}

}  // namespace
}  // namespace engine
