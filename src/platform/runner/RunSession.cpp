/*
 * Runs the game from parsed options to the final dump. Begin loads the script, builds the engine
 * and starts the first scene; each Step queues the events due in that frame and then advances the
 * engine; finished tells the caller when to stop. The script index, the clock and the pointer
 * position carry over from frame to frame. WriteDump reads the live engine, so it belongs before
 * End. RunHeadless shows the full order of calls.
 */
#include "platform/runner/RunSession.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Touchscreen.h"
#include "platform/runner/DumpSections.h"
#include "platform/runner/NativeOutputFilter.h"
#include "platform/runner/PlatformStart.h"
#include "platform/runner/UiPointer.h"

namespace engine {

namespace {

// The engine clamps long frames to this; scripted times follow the same clock.
constexpr float kMaximumFrameTime = 1.0f / 3.0f;
// Frame times add up in floats; an event at t belongs to the frame that reaches t within this.
constexpr double kTimeSlack = 1e-6;

// Whether the asset folder has the scene to start in; false with the reason, which names what
// there is to choose from.
bool CheckScene(int scene, std::string& error) {
    const std::string& root = Resources::assetRoot();
    std::error_code ec;
    // The form with an error code does not throw; a failed lookup counts as a missing folder.
    if (!std::filesystem::is_directory(root, ec)) {
        error = "asset folder " + root + " does not exist";
        return false;
    }
    const int count = SceneManager::sceneCountInBuildSettings();
    if (count == 0) {
        error = "asset folder " + root + " has no scenes (scenes/NN_Name.json)";
        return false;
    }
    // Scenes are numbered from 0: with 16 of them, 15 is the last one accepted.
    if (scene >= count) {
        error = "scene " + std::to_string(scene) + " cannot be loaded: it is not in the build, whose scenes are 0 to " +
                std::to_string(count - 1);
        return false;
    }
    return true;
}

}  // namespace

RunSession::RunSession() = default;

// Calling End again after an explicit End does nothing, as the engine pointer is then null.
RunSession::~RunSession() { End(); }

// The input file is checked first, so a bad one fails before any engine exists. A later failure
// leaves the engine built until End or the destructor releases it.
bool RunSession::Begin(const RunnerOptions& options, std::string& error) {
    _options = options;
    const bool headless = options.headless;
    const bool hasTouchscreen = options.touchscreen;
    if (!options.inputFile.empty()) {
        if (!InputScript::Load(options.inputFile, _script, error)) return false;
        if (!hasTouchscreen) {
            // Looks for the event itself instead of calling HasTouches, because the message names
            // its entry.
            for (const ScriptEvent& e : _script.events)
                if (e.kind == ScriptEvent::Kind::Touch) {
                    error = "input file " + options.inputFile + ": entry " + std::to_string(e.entry) +
                            ": touch events need a touchscreen (add --touchscreen)";
                    return false;
                }
        }
    }

    EngineOptions eo;
    eo.headless = headless;
    eo.assetRoot = options.assets;
    eo.storePath = options.store;
    // A headless or screenshot run leaves the player's own progress alone unless a store file is
    // named, so that one run does not change what the next one shows.
    if ((headless || !options.screenshot.empty()) && eo.storePath.empty()) eo.storePath = ":memory:";
    eo.frameTime = kRunnerFrameTime;
    eo.seed = options.seed;
    eo.screenWidth = options.width;
    eo.screenHeight = options.height;
    eo.touchscreen = hasTouchscreen;
    {
        // Only a windowed engine opens an audio device, whose libraries can be loud about failing.
        std::optional<NativeOutputFilter> quiet;
        // The filter lives only in this block, so stderr is back before the checks below can fail
        // and report.
        if (!headless) quiet.emplace();
        _engine = std::make_unique<Engine>(eo);
    }
    // Stays -1 when neither frames nor seconds were given; the run then has no frame limit.
    _frameLimit = RunnerFrameCount(options, eo.frameTime);

    if (hasTouchscreen) InputSystem::AddDevice<Touchscreen>();
    // The pointer starts in the middle of the screen.
    _pointer = Vector2(options.width * 0.5f, options.height * 0.5f);
    if (Mouse* mouse = Mouse::current()) mouse->QueuePosition(_pointer);

    // Comes before the start hook, so a scene that is refused does not run the game's start.
    if (!CheckScene(options.scene, error)) return false;
    StartPlatform(hasTouchscreen);
    if (!options.sceneFile.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(options.sceneFile, ec)) {
            error = "scene file " + options.sceneFile + ": cannot be read";
            return false;
        }
        // Has to happen before Start, which loads the scene of this number.
        SceneManager::RegisterSceneFile(options.scene, options.sceneFile);
    }
    if (!_engine->Start(options.scene)) {
        error = "scene " + std::to_string(options.scene) + " cannot be loaded (see the log above)";
        return false;
    }
    return true;
}

// Events are queued before the engine steps, so the frame that reaches their time also sees them.
// A dt of 0.5 counts as 1/3 s: from clock 0, an event at 0.4 waits for the second frame.
void RunSession::Step(float dt) {
    if (!_engine) return;
    QueueDue(_clock + std::clamp(dt, 0.0f, kMaximumFrameTime));
    _engine->Step(dt);
    // Read back from the engine and not added up here, so the script cannot drift from the
    // engine's clock.
    _clock = Time::state().unscaledTime;
    ++_framesRun;
}

// Without an engine the run counts as over, which ends a caller's loop. A limit of 0 is reached
// before the first Step.
bool RunSession::finished() const {
    if (!_engine) return true;
    if (Application::quitRequested()) return true;
    return _frameLimit >= 0 && _framesRun >= _frameLimit;
}

// Relies on the time order of the script: it stops at the first event still to come, and the index
// moves on so that each event is queued once. With the slack, an event at 0.5 is due when the
// clock has only summed up to 0.4999995.
void RunSession::QueueDue(double until) {
    while (_nextEvent < _script.events.size() && _script.events[_nextEvent].t <= until + kTimeSlack)
        Queue(_script.events[_nextEvent++]);
}

// Feeds the input devices and, for the pointer, the UI as well. An event for a device that is not
// there is passed over.
void RunSession::Queue(const ScriptEvent& e) {
    switch (e.kind) {
        case ScriptEvent::Kind::Key:
            if (Keyboard* k = Keyboard::current()) k->QueueKey(e.key, e.down);
            break;
        case ScriptEvent::Kind::MouseMove:
            // Only the position stops at the screen edge; the delta goes on in full. At x 1270 on
            // a screen 1280 wide, a move of 50 ends at 1280 but still reports 50.
            _pointer.x = std::clamp(_pointer.x + e.vector.x, 0.0f, static_cast<float>(Screen::width()));
            _pointer.y = std::clamp(_pointer.y + e.vector.y, 0.0f, static_cast<float>(Screen::height()));
            if (Mouse* m = Mouse::current()) {
                m->QueueDelta(e.vector);
                m->QueuePosition(_pointer);
            }
            UiPointer::Move(kMousePointerId, UiPointer::MousePoint(_pointer));
            break;
        case ScriptEvent::Kind::MouseButton:
            if (Mouse* m = Mouse::current()) m->QueueButton(e.button, e.down);
            // Only the left button presses UI widgets; the others reach the mouse device alone.
            if (e.button == MouseButton::Left) {
                if (e.down) UiPointer::Down(kMousePointerId, UiPointer::MousePoint(_pointer));
                else UiPointer::Up(kMousePointerId, UiPointer::MousePoint(_pointer));
            }
            break;
        case ScriptEvent::Kind::Gamepad:
            // Connects a gamepad on the first such event, and again if the earlier one is no
            // longer added.
            if (!_gamepad || !_gamepad->added()) _gamepad = &InputSystem::AddDevice<Gamepad>();
            for (const auto& [name, value] : e.controls) {
                InputControl* control = _gamepad->FindControl(name);
                if (!control) continue;
                // ParseEntry let through only pairs, booleans and numbers, so these three branches
                // cover each value; true becomes 1 and false 0.
                if (value.is_array()) control->QueueValue(Vector2(value[0].get<float>(), value[1].get<float>()));
                else if (value.is_boolean()) control->QueueValue(value.get<bool>() ? 1.0f : 0.0f);
                else control->QueueValue(value.get<float>());
            }
            break;
        case ScriptEvent::Kind::Touch:
            if (Touchscreen* t = Touchscreen::current()) UiPointer::Finger(*t, e.touchId, e.phase, e.vector);
            break;
        case ScriptEvent::Kind::Click: {
            // A press and release of the mouse on the widget's centre, as a player's click.
            Vector2 centre;
            std::string why;
            // A widget that cannot be clicked now costs a warning and not the run, as it depends
            // on the state of the game.
            if (!UiPointer::CentreOf(e.object, centre, why)) {
                Debug::LogWarning("input: click on '" + e.object + "' skipped: " + why);
                break;
            }
            // Kept, so that a later mouseMove starts from the clicked widget.
            _pointer = centre;
            if (Mouse* m = Mouse::current()) {
                m->QueuePosition(centre);
                m->QueueButton(MouseButton::Left, true);
                m->QueueButton(MouseButton::Left, false);
            }
            UiPointer::Move(kMousePointerId, centre);
            UiPointer::Down(kMousePointerId, centre);
            UiPointer::Up(kMousePointerId, centre);
            break;
        }
    }
}

bool RunSession::WriteDump(std::string& error) const {
    if (_options.dumpFile.empty()) return true;
    // The state is collected before the file is opened, so an exception there leaves an existing
    // dump file untouched.
    Json dump = BuildRunDump();
    std::ofstream out(_options.dumpFile, std::ios::trunc);
    if (out) out << dump.dump(2) << '\n';
    // Catches a failed open as well as a failed write.
    if (!out) {
        error = "dump file " + _options.dumpFile + ": cannot be written";
        return false;
    }
    return true;
}

// After this engine() must not be used, and finished() returns true.
void RunSession::End() { _engine.reset(); }

// Works on a copy, so headless is forced without touching the caller's options.
int RunHeadless(const RunnerOptions& given) {
    RunnerOptions options = given;
    options.headless = true;
    RunSession session;
    std::string error;
    if (!session.Begin(options, error)) {
        std::fprintf(stderr, "deadline: %s\n", error.c_str());
        return 1;
    }
    // Each frame gets the same length, so the number of frames decides how much game time passes.
    const float frameTime = session.engine().options().frameTime;
    while (!session.finished()) session.Step(frameTime);
    Debug::Log("Dead Line ran " + std::to_string(session.framesRun()) + " frames of scene " +
               std::to_string(SceneManager::GetActiveScene().buildIndex));
    if (!session.WriteDump(error)) {
        std::fprintf(stderr, "deadline: %s\n", error.c_str());
        return 1;
    }
    // Shuts the engine down before success is returned; the error paths above leave that to the
    // destructor.
    session.End();
    return 0;
}

}  // namespace engine
