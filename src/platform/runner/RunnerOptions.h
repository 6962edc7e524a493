#pragma once

#include <string>
#include <vector>

namespace engine {

// The longest run the runner plays: 24 hours of game time, or as many frames at 60 a second.
constexpr double kMaximumRunSeconds = 24.0 * 60.0 * 60.0;
constexpr int kMaximumRunFrames = 24 * 60 * 60 * 60;
// The frame time of headless and screenshot runs.
constexpr float kRunnerFrameTime = 1.0f / 60.0f;

// How one run of the game executable goes: windowed or headless, which scene, how long, which
// scripted input, where the results go. Filled from the command line.
struct RunnerOptions {
    bool headless = false;         // no window, no audio, fixed frame time
    int scene = 0;                 // build index of the first scene
    std::string sceneFile;         // a scene file played as that build index instead of its own
    std::string store;             // key-value store file; empty: the user's own store
    int seed = -1;                 // random seed; -1: from the clock
    bool touchscreen = false;      // connect a touchscreen device (headless runs have none otherwise)
    std::string inputFile;         // JSON array of timed input events
    float seconds = -1.0f;         // game seconds to run; -1: not given
    int frames = -1;               // frames to run; -1: not given
    std::string dumpFile;          // JSON state written at the end
    int width = 1280;              // screen size in pixels
    int height = 720;
    bool sizeGiven = false;        // --width or --height was on the command line
    std::string assets;            // asset folder; empty: the build's own
    std::string screenshot;        // .png file written from the last rendered frame (windowed runs)
    bool help = false;             // --help: print the usage and stop
};

struct RunnerArguments {
    RunnerOptions options;
    std::string error;  // empty when the command line was good
    bool ok() const { return error.empty(); }
};

// Reads the command line (without the program name). Errors are one line that names the
// argument at fault and what it accepts.
RunnerArguments ParseRunnerArguments(const std::vector<std::string>& args);
// The usage text printed for --help: every option and the input file's events.
const char* RunnerUsage();
// Frames a run lasts: --frames, or --seconds at the frame time (rounded); -1 when neither is given.
int RunnerFrameCount(const RunnerOptions& options, float frameTime);

}  // namespace engine
