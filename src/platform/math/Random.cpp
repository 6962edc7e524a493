/*
 * Turns one shared stream of 32-bit numbers into integers, floats, points and rotations. Next
 * steps the four state words, and the other draws reach it directly or through value and Range. A
 * seed therefore repeats its results only while the calls come in the same order.
 */
#include "platform/math/Random.h"

namespace engine {

namespace {
uint32_t s_state[4] = {123456789u, 362436069u, 521288629u, 88675123u};
}

void Random::InitState(int seed) {
    // Spread the seed over the state the way a Mersenne-style initialiser does.
    uint32_t s = static_cast<uint32_t>(seed);
    for (uint32_t& v : s_state) {
        s = 1812433253u * (s ^ (s >> 30)) + 1u;
        v = s;
    }
    // An all-zero state would make Next return zero forever.
    if ((s_state[0] | s_state[1] | s_state[2] | s_state[3]) == 0) s_state[0] = 1;
}

uint32_t Random::Next() {
    uint32_t t = s_state[0] ^ (s_state[0] << 11);
    s_state[0] = s_state[1];
    s_state[1] = s_state[2];
    s_state[2] = s_state[3];
    s_state[3] = s_state[3] ^ (s_state[3] >> 19) ^ t ^ (t >> 8);
    return s_state[3];
}

int Random::Range(int min, int max) {
    if (min >= max) return min;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Added in 64 bits: spans wider than INT_MAX would overflow an int.
    return static_cast<int>(static_cast<int64_t>(min) + Next() % span);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

float Random::value() {
    // A float holds 23 bits exactly, so the largest draw divides to exactly 1.
    return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // Points outside the sphere are drawn again, so the number of draws used varies.
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        // Redraws very short vectors, because normalized turns a near-zero one into zero.
        if (v.sqrMagnitude() > 1e-4f) return v.normalized();
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Quaternion Random::rotation() {
    return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace engine
