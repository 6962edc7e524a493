/*
 * Plays a game scene headless on scripted input and counts the heap allocations of single frames.
 * Begin builds the events with SceneInput, passes them to the engine through a temporary file and
 * starts a session; a counted step then runs one frame and compares the allocation totals before
 * and after. The events are computed from the arguments alone, so the same arguments give the same
 * input on each run.
 */
#include "SceneRun.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "AllocationCounter.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/runner/RunSession.h"
#include "platform/store/PlayerPrefs.h"

namespace alloccount {

using engine::Json;

const char* Name(InputKind kind) {
    switch (kind) {
        case InputKind::KeyboardMouse: return "KeyboardMouse";
        case InputKind::Gamepad: return "Gamepad";
        case InputKind::Touch: return "Touch";
    }
    return "?";
}

Json SceneInput(InputKind kind, Motion motion, int frames) {
    constexpr double kStart = 0.5;
    constexpr double kFrame = 1.0 / 60.0;
    constexpr int kLegFrames = kWalkCycleFrames / 2;  // one way of the walk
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
            // Centres the stick again one frame later, so that no input stays held.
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
        // Two frames after kStart: 0.5 s is frame 30, so walking begins at frame 32 and the set-up
        // events come before it.
        const int first = static_cast<int>(std::ceil(kStart / kFrame)) + 2;
        for (int i = first; i < frames; ++i) {
            const double t = i * kFrame;
            // Frames 32 to 91 are leg 0, forward; 92 to 151 are leg 1, back; then forward again.
            const int leg = (i - first) / kLegFrames;
            const bool forward = leg % 2 == 0;
            if ((i - first) % kLegFrames == 0) {
                // The joystick short of RUN either way.
                switch (kind) {
                    case InputKind::KeyboardMouse:
                        // Lets go of the key of the previous leg before pressing the other one;
                        // leg 0 has none to release.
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
            // 3 degrees a frame, so the view movement closes its circle in one walk cycle.
            const double phase = i * (2.0 * M_PI / kWalkCycleFrames);
            switch (kind) {
                case InputKind::KeyboardMouse:
                    // A move in whole units: at frame 32 the phase is 96 degrees, which gives -1
                    // and 6.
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
    // Stable, so events with the same time keep the order they were added in, such as a key
    // release before the next press.
    std::stable_sort(events.begin(), events.end(),
                     [](const Json& a, const Json& b) { return a["t"].get<double>() < b["t"].get<double>(); });
    return events;
}

const char* Name(Motion motion) { return motion == Motion::Standing ? "standing" : "walking"; }

// Defined here because the unique_ptr member needs the complete RunSession type, which the header
// only declares.
SceneRun::SceneRun() = default;

SceneRun::~SceneRun() = default;

bool SceneRun::Begin(int scene, InputKind kind, Motion motion, int frames, std::string& error,
                     const std::string& sceneFile) {
    engine::Debug::SetEcho(false);
    engine::PlayerPrefs::ResetForTests();
    // The process id keeps runs in parallel processes from overwriting each other's file.
    const std::string input = (std::filesystem::temp_directory_path() /
                               ("deadline-scene-run-" + std::to_string(getpid()) + ".json")).string();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the session begins.
    std::ofstream(input) << SceneInput(kind, motion, frames + 1).dump();

    engine::RunnerOptions options;
    options.headless = true;
    options.seed = 1;
    options.scene = scene;
    options.sceneFile = sceneFile;
    options.touchscreen = kind == InputKind::Touch;
    options.inputFile = input;
    _session = std::make_unique<engine::RunSession>();
    const bool started = _session->Begin(options, error);
    std::filesystem::remove(input);
    return started;
}

// Begin must have been called first, as there is no session before it.
void SceneRun::Step() { _session->Step(engine::kRunnerFrameTime); }

// Includes what other threads allocate during the step. Where the counter is inactive both
// readings are equal and the result is 0.
long long SceneRun::CountedStep() {
    const long long before = Allocations();
    Step();
    return Allocations() - before;
}

long long SceneRun::CountedStepOnThisThread() {
    const long long before = ThreadAllocations();
    Step();
    return ThreadAllocations() - before;
}

int SceneRun::activeScene() const { return engine::SceneManager::GetActiveScene().buildIndex; }

}  // namespace alloccount
