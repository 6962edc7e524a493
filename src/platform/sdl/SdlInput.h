#pragma once

#include <SDL.h>

#include <optional>
#include <unordered_map>

#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/math/Vector2.h"

namespace engine {

class Touchscreen;

// Turns SDL's input events into the engine's device events and UI pointer events. Screen
// positions become pixels of the drawable with the origin at the bottom left and y up; mouse
// and stick movement up is positive.
class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Applies one SDL event; true when it was an input event.
    bool Handle(const SDL_Event& event);
    // Sizes of the window (SDL's event coordinates) and of its drawable (the engine's pixels).
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Disconnects every game controller (before the engine goes).
    void CloseControllers();

    // The engine key of an SDL scancode.
    static std::optional<Key> KeyFromScancode(SDL_Scancode scancode);
    // The engine button of an SDL game controller button.
    static std::optional<GamepadButton> ButtonFromSdl(int button);
    // A stick axis of SDL (-32768..32767, y down) as the engine reads it (-1..1, y up).
    static float StickAxis(int16_t value, bool isY);
    // A trigger axis of SDL (0..32767) as 0..1.
    static float TriggerAxis(int16_t value);
    // A stick at rest jitters around the centre; inside this radius it reads exactly zero, so a
    // resting controller sends no events (and does not look like the device in use).
    static constexpr float kStickNoise = 0.08f;
    static constexpr float kTriggerNoise = 0.02f;
    // Applies one controller event as the SDL_CONTROLLER... events carry it.
    void HandleAxis(SDL_JoystickID id, int axis, int16_t value);

    // Game controllers open now.
    int gamepadCount() const { return static_cast<int>(_pads.size()); }

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        Gamepad* device = nullptr;
        Vector2 left, right;          // the sticks as SDL reports them
        Vector2 sentLeft, sentRight;  // the values last given to the device
        float sentTrigger[2] = {0, 0};
    };
    Vector2 WindowToScreen(float x, float y) const;
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID id);
    Touchscreen& TouchDevice();

    std::unordered_map<SDL_JoystickID, Pad> _pads;
    std::unordered_map<SDL_FingerID, int> _fingers;  // live fingers and the ids the engine sees
    int _nextTouchId = 0;
    int _windowWidth = 1280, _windowHeight = 720;
    int _drawableWidth = 1280, _drawableHeight = 720;
};

}  // namespace engine
