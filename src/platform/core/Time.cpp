/*
 * Answers time queries from one shared State, which other engine code advances through state();
 * during a fixed step the main readings switch to the fixed clock.
 */
#include "platform/core/Time.h"

namespace engine {

namespace {
Time::State s_time;
}

Time::State& Time::state() { return s_time; }
void Time::Reset() { s_time = State{}; }

float Time::deltaTime() { return s_time.inFixedStep ? s_time.fixedDeltaTime : s_time.deltaTime; }
float Time::unscaledDeltaTime() { return s_time.inFixedStep ? s_time.fixedDeltaTime : s_time.unscaledDeltaTime; }
float Time::fixedDeltaTime() { return s_time.fixedDeltaTime; }
void Time::SetFixedDeltaTime(float value) {
    // Zero and negative steps are ignored, keeping the previous value.
    if (value > 0.0f) s_time.fixedDeltaTime = value;
}
// The clocks add up in double and are narrowed only on reading, so rounding does not accumulate
// over a long run.
float Time::time() { return static_cast<float>(s_time.inFixedStep ? s_time.fixedTime : s_time.time); }
float Time::unscaledTime() { return static_cast<float>(s_time.unscaledTime); }
float Time::fixedTime() { return static_cast<float>(s_time.fixedTime); }
float Time::timeSinceLevelLoad() { return static_cast<float>(s_time.time - s_time.levelLoadTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(s_time.realtime); }
float Time::timeScale() { return s_time.timeScale; }
void Time::SetTimeScale(float value) { s_time.timeScale = value < 0.0f ? 0.0f : value; }
int Time::frameCount() { return s_time.frameCount; }
bool Time::inFixedTimeStep() { return s_time.inFixedStep; }

}  // namespace engine
