// Heap allocations per frame of every shipped scene (0 = menu, 1..15 = levels), standing and
// walking, with each kind of input, counted over the whole process: malloc, calloc, realloc,
// the aligned allocators and operator new, from every library and thread. The scenes run
// through the headless runner with the game's own hooks, as `deadline --headless` plays them.
// The floor is 0 in every case. DEADLINE_ALLOC_TRACE=1 writes the call stack of each counted
// allocation (resolve it with addr2line -f -C -e build/bench/alloc_bench).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AllocationCounter.h"
#include "SceneRun.h"

using alloccount::InputKind;
using alloccount::Motion;

namespace {

constexpr int kShippedScenes = 16;
// Past the scene's first frames and the first input, where one-off work happens.
constexpr int kWarmupFrames = 180;
// Ten seconds of play, always the same frames, so each figure is the same on every run.
constexpr int kMeasuredFrames = 600;

void BM_AllocationsPerFrame(benchmark::State& state, int scene, InputKind kind, Motion motion) {
    if (!alloccount::Active()) {
        state.SkipWithError("allocations are not counted in this build (address sanitizer)");
        return;
    }
    alloccount::SceneRun run;
    std::string error;
    if (!run.Begin(scene, kind, motion, kWarmupFrames + kMeasuredFrames, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < kWarmupFrames; ++i) run.Step();

    const char* trace = std::getenv("DEADLINE_ALLOC_TRACE");
    alloccount::SetTrace(trace && *trace && *trace != '0');
    long long total = 0, most = 0, framesWith = 0;
    for (auto _ : state) {
        const long long n = run.CountedStep();
        total += n;
        most = std::max(most, n);
        framesWith += n > 0;
    }
    alloccount::SetTrace(false);
    // A load is no steady frame: say so when the player reached an exit or died.
    if (run.activeScene() != scene) state.SetLabel("left the scene");
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(total) / frames);
    state.counters["most_in_a_frame"] = benchmark::Counter(static_cast<double>(most));
    state.counters["frames_with_allocs"] = benchmark::Counter(static_cast<double>(framesWith));
    state.counters["floor"] = benchmark::Counter(0);
}

}  // namespace

int main(int argc, char** argv) {
    for (int scene = 0; scene < kShippedScenes; ++scene)
        for (InputKind kind : {InputKind::KeyboardMouse, InputKind::Gamepad, InputKind::Touch})
            for (Motion motion : {Motion::Standing, Motion::Walking}) {
                char name[96];
                std::snprintf(name, sizeof name, "BM_AllocationsPerFrame/scene:%02d/%s/%s", scene, Name(kind),
                              Name(motion));
                benchmark::RegisterBenchmark(name, BM_AllocationsPerFrame, scene, kind, motion)
                    ->Iterations(kMeasuredFrames)
                    ->Unit(benchmark::kMicrosecond);
            }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
