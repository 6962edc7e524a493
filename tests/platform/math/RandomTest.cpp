/*
 * Checks the ranges, spread and repeatability of the random source and the shapes of its geometric
 * draws. The generator is static state shared by all callers, so the fixture seeds it before each
 * test, and a test that needs other seeds sets them itself. With a fixed seed the statistical
 * checks see the same draws on every run.
 */
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace engine {
namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::InitState(12345); }
};

TEST_F(RandomTest, IntRangeExcludesMaxAndReachesEveryOtherValue) {
    struct Case {
        int min, max;
    };
    // The upper bound is exclusive, so {-3, -1} yields only -3 and -2, and {7, 8} only 7.
    for (Case c : {Case{0, 3}, Case{-3, -1}, Case{-2, 2}, Case{7, 8}}) {
        std::vector<int> counts(static_cast<size_t>(c.max - c.min), 0);
        for (int i = 0; i < 5000; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++counts[static_cast<size_t>(v - c.min)];
        }
        for (size_t k = 0; k < counts.size(); ++k) EXPECT_GT(counts[k], 0) << c.min + static_cast<int>(k);
    }
}

TEST_F(RandomTest, IntRangeOfNothingGivesMin) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST_F(RandomTest, IntRangeHandlesTheWidestRange) {
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width of this range, 4294967295, does not fit an int. Neither does the 4000000000 of
        // the range further down.
        int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(-2000000000, 2000000000);
        ASSERT_GE(v, -2000000000);
        ASSERT_LT(v, 2000000000);
    }
}

TEST_F(RandomTest, IntRangeIsRoughlyUniform) {
    std::vector<int> counts(10, 0);
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<size_t>(Random::Range(0, 10))];
    // Each value is expected 10000 times, give or take 1000. The standard deviation is about 95,
    // so only a real bias gets that far.
    for (int c : counts) EXPECT_NEAR(c, draws / 10, draws / 100);
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
    // Each starts at the opposite end, so the first draw replaces both.
    float lo = 1, hi = -1;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    // Both ends are allowed, but hitting one exactly is too rare to demand, so coming within 0.01
    // is enough.
    EXPECT_LT(lo, -0.99f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
    auto draw = [] {
        std::vector<float> v;
        // Float and int draws alternate, so both kinds must follow from the seed.
        for (int i = 0; i < 50; ++i) {
            v.push_back(Random::value());
            v.push_back(static_cast<float>(Random::Range(0, 1000)));
        }
        return v;
    };
    Random::InitState(42);
    std::vector<float> a = draw();
    Random::InitState(42);
    std::vector<float> b = draw();
    Random::InitState(43);
    std::vector<float> c = draw();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(RandomTest, SeedZeroStillProducesNumbers) {
    // Some generators, xorshift among them, never leave an all-zero state.
    Random::InitState(0);
    float first = Random::value();
    bool varies = false;
    for (int i = 0; i < 10; ++i) varies |= Random::value() != first;
    EXPECT_TRUE(varies);
}

TEST_F(RandomTest, GeometricDrawsStayInTheirShapes) {
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.0f + 1e-6f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0f + 1e-6f);
        Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace engine
