// Heap allocations per frame of every shipped scene (0 = menu, 1..15 = levels), standing and
// walking, with each kind of input, counted over the whole process: malloc, calloc, realloc,
// the aligned allocators and operator new, from every library and thread. The scenes run
// through the headless runner with the game's own hooks, as `deadline --headless` plays them.
// The floor is 0 in every case. DEADLINE_ALLOC_TRACE=1 writes the call stack of each counted
// allocation (resolve it with addr2line -f -C -e build/bench/alloc_bench).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/runner/RunSession.h"
#include "platform/store/PlayerPrefs.h"

using namespace engine;

namespace {

constexpr int kShippedScenes = 16;
// Past the scene's first frames and the first input, where one-off work happens.
constexpr int kWarmupFrames = 180;
// Ten seconds of play, always the same frames, so each figure is the same on every run.
constexpr int kMeasuredFrames = 600;

enum class InputKind { KeyboardMouse, Gamepad, Touch };
enum class Motion { Standing, Walking };

const char* Name(InputKind kind) {
    switch (kind) {
        case InputKind::KeyboardMouse: return "KeyboardMouse";
        case InputKind::Gamepad: return "Gamepad";
        case InputKind::Touch: return "Touch";
    }
    return "?";
}

// The input of a run of `frames` frames, as a runner input file holds it. Standing gives the
// mouse or gamepad one small move at 0.5 s (so the game follows the device) and then nothing.
// Walking goes forward and back by turns from 0.5 s, a second each way, so the player stays
// near the spawn (forward alone reaches the exit of most levels), and turns the view every
// frame: the mouse and the touch look finger circle, the gamepad's right stick swings. In the
// menu the same input moves the pointer over the buttons.
Json Events(InputKind kind, Motion motion, int frames) {
    constexpr double kStart = 0.5;
    constexpr double kFrame = 1.0 / 60.0;
    constexpr int kLegFrames = 60;  // one way of the walk
    Json events = Json::array();
    auto at = [&](double t, Json e) {
        e["t"] = t;
        events.push_back(std::move(e));
    };
    auto joystick = [](const char* phase, double y) {
        return Json{{"touch", {{"id", 1}, {"phase", phase}, {"pos", {260, y}}}}};
    };
    switch (kind) {
        case InputKind::KeyboardMouse:
            at(kStart, {{"mouseMove", {1, 0}}});
            break;
        case InputKind::Gamepad:
            at(kStart, {{"gamepad", {{"rightStick", {0.2, 0}}}}});
            at(kStart + kFrame, {{"gamepad", {{"rightStick", {0, 0}}}}});
            break;
        case InputKind::Touch:
            // Touch is the default on a touchscreen: standing needs no touch (a tap would use
            // what the crosshair shows, or press a menu button). Walking puts the joystick
            // finger down and the look finger on the right half.
            if (motion == Motion::Walking) {
                at(kStart, joystick("began", 220));
                at(kStart, {{"touch", {{"id", 0}, {"phase", "began"}, {"pos", {960, 400}}}}});
            }
            break;
    }
    if (motion == Motion::Walking) {
        const int first = static_cast<int>(std::ceil(kStart / kFrame)) + 2;
        for (int i = first; i < frames; ++i) {
            const double t = i * kFrame;
            const int leg = (i - first) / kLegFrames;
            const bool forward = leg % 2 == 0;
            if ((i - first) % kLegFrames == 0) {
                // The joystick short of RUN either way.
                switch (kind) {
                    case InputKind::KeyboardMouse:
                        if (leg > 0) at(t, {{"key", forward ? "s" : "w"}, {"down", false}});
                        at(t, {{"key", forward ? "w" : "s"}, {"down", true}});
                        break;
                    case InputKind::Gamepad:
                        at(t, {{"gamepad", {{"leftStick", {0, forward ? 0.8 : -0.8}}}}});
                        break;
                    case InputKind::Touch:
                        at(t, joystick("moved", forward ? 330 : 110));
                        break;
                }
            }
            const double phase = i * (2.0 * M_PI / 120.0);
            switch (kind) {
                case InputKind::KeyboardMouse:
                    at(t, {{"mouseMove", {std::round(6 * std::cos(phase)), std::round(6 * std::sin(phase))}}});
                    break;
                case InputKind::Gamepad:
                    at(t, {{"gamepad", {{"rightStick", {0.3 * std::cos(phase), 0.2 * std::sin(phase)}}}}});
                    break;
                case InputKind::Touch:
                    at(t, {{"touch", {{"id", 0}, {"phase", "moved"},
                                      {"pos", {960 + 100 * std::cos(phase), 400 + 100 * std::sin(phase)}}}}});
                    break;
            }
        }
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const Json& a, const Json& b) { return a["t"].get<double>() < b["t"].get<double>(); });
    return events;
}

void BM_AllocationsPerFrame(benchmark::State& state, int scene, InputKind kind, Motion motion) {
    if (!alloccount::Active()) {
        state.SkipWithError("allocations are not counted in this build (address sanitizer)");
        return;
    }
    Debug::SetEcho(false);
    PlayerPrefs::ResetForTests();
    const std::string input = (std::filesystem::temp_directory_path() /
                               ("deadline-alloc-bench-" + std::to_string(getpid()) + ".json")).string();
    std::ofstream(input) << Events(kind, motion, kWarmupFrames + kMeasuredFrames + 1).dump();

    RunnerOptions options;
    options.headless = true;
    options.seed = 1;
    options.scene = scene;
    options.touchscreen = kind == InputKind::Touch;
    options.inputFile = input;
    RunSession session;
    std::string error;
    const bool started = session.Begin(options, error);
    std::filesystem::remove(input);
    if (!started) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < kWarmupFrames; ++i) session.Step(kRunnerFrameTime);

    const char* trace = std::getenv("DEADLINE_ALLOC_TRACE");
    alloccount::SetTrace(trace && *trace && *trace != '0');
    long long total = 0, most = 0, framesWith = 0;
    for (auto _ : state) {
        const long long before = alloccount::Allocations();
        session.Step(kRunnerFrameTime);
        const long long n = alloccount::Allocations() - before;
        total += n;
        most = std::max(most, n);
        framesWith += n > 0;
    }
    alloccount::SetTrace(false);
    // A load is no steady frame: say so when the player reached an exit or died.
    if (SceneManager::GetActiveScene().buildIndex != scene) state.SetLabel("left the scene");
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
                              motion == Motion::Standing ? "standing" : "walking");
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
