#pragma once

#include <functional>
#include <string>

#include "platform/input/Keyboard.h"
#include "platform/math/Vector3.h"

namespace test {

// Plays a loaded level as a player would: with keyboard and mouse it turns with mouse moves,
// walks with W and taps with the left button; with a gamepad it turns with the right stick,
// walks with the left stick, taps with the right trigger, jumps with the south button and runs
// with the left trigger; on a touchscreen it walks with a finger on the joystick (sliding it up
// into the RUN field to run), turns with a finger dragged on the right half, taps there and
// jumps with the JUMP button. It watches the main camera and the player's body to know where it
// stands. Every action goes through the input devices, never the game's state.
class LevelBot {
public:
    enum class Device { KeyboardMouse, Gamepad, Touch };

    // `step` runs one frame of the engine.
    explicit LevelBot(std::function<void()> step) : _step(std::move(step)) {}

    // Plays with `device` from now on (a gamepad is connected on first use).
    void Use(Device device);

    // The player's feet and the camera's eye, in world space.
    engine::Vector3 Feet() const;
    engine::Vector3 Eye() const;

    // Turns the view toward `point` until it is within `toleranceDegrees` in heading and pitch,
    // or `stop` returns true (then false).
    bool Face(const engine::Vector3& point, float toleranceDegrees = 2.0f, float timeoutSeconds = 3.0f,
              const std::function<bool()>& stop = {});
    // Walks toward `point` (ignoring height) until the feet are within `radius` of it, `stop`
    // returns true (also while it turns, after StopWhileTurning), or the time runs out; true when
    // it got there or `stop` fired. Stuck for a
    // third of a second (the controls were taken away meanwhile), it lifts W and presses again.
    bool WalkTo(const engine::Vector3& point, float radius = 0.4f, float timeoutSeconds = 15.0f,
                const std::function<bool()>& stop = {});
    // Lets WalkTo's `stop` interrupt its turns too, for a player who must react at once.
    void StopWhileTurning(bool on) { _stopWhileTurning = on; }
    // Aims at `point` and clicks the left button.
    bool TapAt(const engine::Vector3& point);
    // Runs frames until `done` holds or the time runs out.
    bool WaitUntil(const std::function<bool()>& done, float timeoutSeconds);
    // Walks straight on (or stops) with the device in use, without steering: a player holding
    // forward over ground that pushes him aside.
    void WalkStraight(bool on) { Forward(on); }
    // Presses or releases a key (it stays held until released) and runs `frames` frames.
    void Hold(engine::Key key, bool down, int frames = 0);
    // Presses (true) or lifts (false) the jump control of the device in use and runs no frame,
    // so a test may call it from inside a frame: Space or the gamepad's south button jump as
    // they go down; the on-screen JUMP button, like every button, as the finger lifts.
    void Jump(bool down);
    // Walking forward held on or off with the device in use, as WalkTo walks; the view may turn
    // meanwhile (Face).
    void Walk(bool on) { Forward(on); }
    // Running on or off with the device in use: left Shift, the left trigger, or the walking
    // finger slid up into the RUN field (and back short of it). It runs no frame; on a
    // touchscreen it takes effect on the walk under way or the next one.
    void Run(bool on);
    // Runs `n` frames.
    void Step(int n = 1) { Frames(n); }
    // Takes inventory slot `slot` (0 the first) into the hand with the device in use: its number
    // key; the gamepad's d-pad right until `inHand` holds (what the hand shows); a finger on the
    // slot on the screen. False when the slot is not on screen or the hand never showed it.
    bool Equip(int slot, const std::function<bool()>& inHand = {});
    // The slot on screen whose name label reads `name`; -1 when none does.
    static int SlotNamed(const std::string& name);
    // Clicks the middle of the UI object named `name` with the mouse, as the platform layer
    // feeds a click to both the mouse device and the widgets; false when there is no such object.
    bool ClickUi(const char* name);
    // Taps the middle of the UI object named `name` with a finger; false when it is not on show.
    bool TapUi(const char* name);

private:
    void Frames(int n);
    // Walking forward on or off, with the device in use.
    void Forward(bool on);
    // Turns by about the given degrees (positive: right, and down) with the device in use.
    void Turn(float yawDegrees, float pitchDegrees);
    std::function<void()> _step;
    Device _device = Device::KeyboardMouse;
    bool _stopWhileTurning = false;
    float _degreesPerPixel = 0.2f;  // learnt from how the view answers the mouse
    float _degreesPerStickFrame = 4.0f;  // learnt: a frame of full stick turns this far
    float _degreesPerTouchPixel = 0.1f;  // learnt from how the view answers a drag
    // The look finger stays down between turns, so that a small turn is never a tap.
    bool _lookFingerDown = false;
    bool _walkFingerDown = false;
    bool _running = false;
    engine::Vector2 _lookFinger;
};

}  // namespace test
