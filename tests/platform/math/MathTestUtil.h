/*
 * Gives the math tests readable failure output and tolerance checks for vectors and rotations. The
 * checks return an AssertionResult, meant to be wrapped in EXPECT_TRUE or ASSERT_TRUE, and build
 * their text with the two stream operators. Those sit in namespace engine so that gtest finds them
 * through the argument types.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

inline ::testing::AssertionResult VectorNear(Vector3 actual, Vector3 expected, float tolerance) {
    float d = (actual - expected).magnitude();
    // The tolerance itself still passes. A NaN distance fails, because comparing it yields false.
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is " << d << " away from " << expected;
}

// Two rotations agree when they turn every axis the same way.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float tolerance) {
    // Comparing turned axes instead of components lets q and -q agree, since both describe the
    // same rotation.
    for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        float d = (actual * axis - expected * axis).magnitude();
        if (d > tolerance)
            return ::testing::AssertionFailure() << actual << " turns " << axis << " to " << actual * axis
                                                 << ", expected " << expected * axis;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine
