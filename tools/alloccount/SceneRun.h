#pragma once

// A shipped scene played headless through the game's runner (with the game's own hooks), with
// scripted input of one kind, standing or walking: what the allocation benchmark and the
// allocation test count frames of.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class RunSession;
}

namespace alloccount {

enum class InputKind { KeyboardMouse, Gamepad, Touch };
enum class Motion { Standing, Walking };

const char* Name(InputKind kind);
const char* Name(Motion motion);

// One walk forward and back, in frames: walking input repeats with this period.
constexpr int kWalkCycleFrames = 120;

// The input of a run of `frames` frames, as a runner input file holds it. Standing gives the
// mouse or gamepad one small move at 0.5 s (so the game follows the device) and then nothing.
// Walking goes forward and back by turns from 0.5 s, a second each way, so the player stays
// near the spawn (forward alone reaches the exit of most levels), and turns the view every
// frame: the mouse and the touch look finger circle, the gamepad's right stick swings. In the
// menu the same input moves the pointer over the buttons.
nlohmann::json SceneInput(InputKind kind, Motion motion, int frames);

// A headless run of a shipped scene with that input.
class SceneRun {
public:
    SceneRun();
    ~SceneRun();
    // Starts scene `scene` (or the scene file `sceneFile` played as that scene) with input for
    // `frames` frames; false with the reason.
    bool Begin(int scene, InputKind kind, Motion motion, int frames, std::string& error,
               const std::string& sceneFile = "");
    // Runs one frame at the runner's frame time.
    void Step();
    // Runs one frame; the heap allocations it made over the whole process.
    long long CountedStep();
    // Runs one frame; the heap allocations it made on the calling thread, the game's.
    long long CountedStepOnThisThread();
    // The scene running now (another one once the player reached an exit or died).
    int activeScene() const;

private:
    std::unique_ptr<engine::RunSession> _session;
};

}  // namespace alloccount
