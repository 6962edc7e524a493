#pragma once

#include <cstdint>

#include "platform/math/Quaternion.h"

namespace engine {

// Process-wide pseudo-random numbers (xorshift128). Tests set the seed with InitState.
struct Random {
    static void InitState(int seed);
    // Integer in [min, max); min when the range is empty.
    static int Range(int min, int max);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Float in [0, 1].
    static float value();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();

private:
    static uint32_t Next();
};

}  // namespace engine
