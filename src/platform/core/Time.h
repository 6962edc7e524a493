#pragma once

#include <cstdint>

namespace engine {

// Game time as behaviours read it. During fixed steps deltaTime reads the fixed step.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float value);
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float timeSinceLevelLoad();
    // Unscaled seconds since the engine started (game frame time, so headless runs are exact).
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float value);
    static int frameCount();
    static bool inFixedTimeStep();

    // Engine side: the loop advances the clocks.
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float fixedDeltaTime = 0.02f;
        double time = 0.0;
        double unscaledTime = 0.0;
        double fixedTime = 0.0;
        double levelLoadTime = 0.0;
        double realtime = 0.0;
        float timeScale = 1.0f;
        int frameCount = 0;
        bool inFixedStep = false;
    };
    static State& state();
    static void Reset();
};

}  // namespace engine
