#pragma once

#include "platform/runner/RunnerOptions.h"

namespace engine {

// Plays the game in an SDL window with OpenGL: the engine loop at the real frame time (or at a
// fixed 1/60 s when taking a screenshot), input from SDL, drawing, the F3 overlay. Returns the
// exit code: 0, 1 for a failure of the run, 2 when there is no display to open a window on.
int RunWindowed(const RunnerOptions& options);

}  // namespace engine
