#pragma once

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/runner/InputScript.h"
#include "platform/runner/RunnerOptions.h"

namespace engine {

class Gamepad;

// One run of the game as the executable makes it: the engine, the first scene, the scripted
// input played at its times, the end after the asked frames (or when the game quits), and the
// dump. The headless runner and the windowed app both drive it; the app adds the window.
class RunSession {
public:
    RunSession();
    ~RunSession();

    // Reads the input file, builds the engine (headless or not, with a touchscreen or not, as
    // the options say), connects the devices, starts the platform and loads the first scene.
    // False with the reason in `error`.
    bool Begin(const RunnerOptions& options, std::string& error);
    // Queues the scripted events due by the end of a frame of `dt` seconds, then runs the frame.
    void Step(float dt);
    // True once the asked number of frames has run or the game asked to quit.
    bool finished() const;
    // Writes the dump file when one was asked for; false with the reason in `error`.
    bool WriteDump(std::string& error) const;
    // Ends the run: the engine shuts down and saves the store.
    void End();

    // The running engine (after a good Begin).
    Engine& engine() { return *_engine; }
    // Frames run so far.
    int framesRun() const { return _framesRun; }
    const RunnerOptions& options() const { return _options; }

private:
    // Queues every scripted event due by game-clock time `until`.
    void QueueDue(double until);
    void Queue(const ScriptEvent& e);

    RunnerOptions _options;
    std::unique_ptr<Engine> _engine;
    InputScript _script;
    size_t _nextEvent = 0;
    int _framesRun = 0;
    int _frameLimit = -1;
    double _clock = 0.0;        // unscaled game seconds run so far
    Vector2 _pointer;           // scripted mouse position, pixels
    Gamepad* _gamepad = nullptr;  // connected on the first gamepad event
};

// Runs the game headless to the end and writes the dump: exit code 0, or 1 with a message on
// stderr for a bad input file, a scene that cannot load or a dump that cannot be written.
int RunHeadless(const RunnerOptions& options);

}  // namespace engine
