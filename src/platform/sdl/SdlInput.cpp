/*
 * Translates SDL events into queued input for the engine's keyboard, mouse, gamepads and
 * touchscreen, and feeds the mouse and fingers to the UI pointer as well. Handle picks the path by
 * event type. Positions pass through the window and drawable sizes given to SetSizes, which
 * therefore must be kept current when the window changes. Controllers live in a map keyed by SDL's
 * instance id, from connection to removal, and each entry remembers the values last sent so that
 * unchanged ones are not queued again. Fingers get the engine's own ids for as long as they touch.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Touchscreen.h"
#include "platform/runner/UiPointer.h"

namespace engine {

// Closing controllers calls SDL, so this object has to go before SDL_Quit runs.
SdlInput::~SdlInput() { CloseControllers(); }

// Sizes are kept at 1 or more, because WindowToScreen and the mouse movement divide by the window
// size and a window can report zero.
void SdlInput::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    _windowWidth = std::max(windowWidth, 1);
    _windowHeight = std::max(windowHeight, 1);
    _drawableWidth = std::max(drawableWidth, 1);
    _drawableHeight = std::max(drawableHeight, 1);
}

// Scales window units to drawable pixels, then flips y. With a 1280x720 window and a 2560x1440
// drawable, (100, 50) becomes (200, 1440 - 100) = (200, 1340).
Vector2 SdlInput::WindowToScreen(float x, float y) const {
    const float sx = static_cast<float>(_drawableWidth) / _windowWidth;
    const float sy = static_cast<float>(_drawableHeight) / _windowHeight;
    return {x * sx, _drawableHeight - y * sy};
}

// Works on scancodes, that is, key positions whatever the keyboard layout. Letters, digits 1 to 9
// and F1 to F12 are mapped by offset, so the Key values in each of these runs must stay
// consecutive and in the same order: SDL_SCANCODE_C is A + 2 and becomes Key::A + 2. Keys without
// a mapping give nullopt, which Handle drops.
std::optional<Key> SdlInput::KeyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        // SDL places 0 after 9, so it does not fit the offset used for 1 to 9.
        case SDL_SCANCODE_0: return Key::Digit0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_UP: return Key::UpArrow;
        case SDL_SCANCODE_DOWN: return Key::DownArrow;
        case SDL_SCANCODE_LEFT: return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT: return Key::RightArrow;
        default: return std::nullopt;
    }
}

// Face buttons are mapped by their place on the pad, so SDL's A is the lower one, South. Buttons
// not listed give nullopt and are ignored.
std::optional<GamepadButton> SdlInput::ButtonFromSdl(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Select;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStickPress;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStickPress;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return std::nullopt;
    }
}

float SdlInput::StickAxis(int16_t value, bool isY) {
    // SDL's range is lopsided: -32768 / 32767 is slightly below -1, and the clamp brings it back
    // to exactly -1.
    float v = std::clamp(value / 32767.0f, -1.0f, 1.0f);
    return isY ? -v : v;
}

float SdlInput::TriggerAxis(int16_t value) { return std::clamp(value / 32767.0f, 0.0f, 1.0f); }

Touchscreen& SdlInput::TouchDevice() {
    if (Touchscreen* t = Touchscreen::current()) return *t;
    // A touchscreen can show up after the start (a tablet attached): connect it on first touch.
    return InputSystem::AddDevice<Touchscreen>();
}

// Takes a device index, which is valid only for the added event. The instance id read below
// identifies the controller in later events and is the key of _pads.
void SdlInput::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Debug::LogWarning(std::string("Game controller could not be opened: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL reports controllers present at start-up once more; keep the first.
    if (_pads.count(id)) {
        // SDL counts the opens of a controller, so this releases only the second one and the
        // handle in _pads stays valid.
        SDL_GameControllerClose(controller);
        return;
    }
    Pad pad;
    pad.controller = controller;
    pad.device = &InputSystem::AddDevice<Gamepad>();
    _pads.emplace(id, pad);
    const char* name = SDL_GameControllerName(controller);
    Debug::Log(std::string("Gamepad connected: ") + (name ? name : "unknown"));
}

void SdlInput::CloseController(SDL_JoystickID id) {
    auto it = _pads.find(id);
    if (it == _pads.end()) return;
    // Only a device that is still added is removed. This comes before the entry is erased, since
    // the entry holds the pointer.
    if (it->second.device && it->second.device->added()) InputSystem::RemoveDevice(*it->second.device);
    SDL_GameControllerClose(it->second.controller);
    _pads.erase(it);
    Debug::Log("Gamepad disconnected");
}

// Closes the SDL handles only; unlike CloseController it does not remove the devices from
// InputSystem. Calling it again does nothing.
void SdlInput::CloseControllers() {
    for (auto& [id, pad] : _pads) SDL_GameControllerClose(pad.controller);
    _pads.clear();
}

// Events for a controller that is not open are ignored. Both triggers and sticks are cleaned of
// noise first and then compared with the last value sent, so a pad at rest queues nothing.
void SdlInput::HandleAxis(SDL_JoystickID id, int axis, int16_t value) {
    auto it = _pads.find(id);
    if (it == _pads.end()) return;
    Pad& pad = it->second;
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        const int side = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
        float v = TriggerAxis(value);
        // With a limit of 0.02, raw values up to 655 read as zero and 656 is the first to get
        // through.
        if (v < kTriggerNoise) v = 0.0f;
        if (v == pad.sentTrigger[side]) return;
        pad.sentTrigger[side] = v;
        pad.device->QueueTrigger(side == 0 ? GamepadTrigger::Left : GamepadTrigger::Right, v);
        return;
    }
    switch (axis) {
        // An event carries a single axis but the device takes a whole stick, so the raw value of
        // the other axis is kept in the pad.
        case SDL_CONTROLLER_AXIS_LEFTX: pad.left.x = StickAxis(value, false); break;
        case SDL_CONTROLLER_AXIS_LEFTY: pad.left.y = StickAxis(value, true); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: pad.right.x = StickAxis(value, false); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: pad.right.y = StickAxis(value, true); break;
        default: return;
    }
    const bool left = axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY;
    Vector2 v = left ? pad.left : pad.right;
    // The dead zone is a circle: x and y of 0.06 each give a length of about 0.085 and pass,
    // though neither reaches 0.08 alone. Only the local copy is zeroed, so the raw axes stay right
    // for the next event.
    if (v.sqrMagnitude() < kStickNoise * kStickNoise) v = Vector2::zero();
    Vector2& sent = left ? pad.sentLeft : pad.sentRight;
    // Coming back to rest sends a single zero, and jitter inside the circle after that sends
    // nothing.
    if (v.x == sent.x && v.y == sent.y) return;
    sent = v;
    pad.device->QueueStick(left ? GamepadStick::Left : GamepadStick::Right, v);
}

// Returns true for an input event even when it is dropped, such as a key without a mapping or a
// missing device; false means the event type is not handled here.
bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;
            auto key = KeyFromScancode(e.key.keysym.scancode);
            if (key)
                if (Keyboard* k = Keyboard::current()) k->QueueKey(*key, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEMOTION: {
            // Touches also come as mouse events; the touch events carry them already.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            const Vector2 p = WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            const float sx = static_cast<float>(_drawableWidth) / _windowWidth;
            const float sy = static_cast<float>(_drawableHeight) / _windowHeight;
            if (Mouse* m = Mouse::current()) {
                m->QueuePosition(p);
                // Movement is scaled like a position but has no origin to flip around, so only the
                // sign of y changes: yrel of -3 at scale 2 gives +6, upwards.
                m->QueueDelta(Vector2(e.motion.xrel * sx, -e.motion.yrel * sy));
            }
            UiPointer::Move(kMousePointerId, UiPointer::MousePoint(p));
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const Vector2 p = WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            std::optional<MouseButton> button;
            if (e.button.button == SDL_BUTTON_LEFT) button = MouseButton::Left;
            else if (e.button.button == SDL_BUTTON_RIGHT) button = MouseButton::Right;
            else if (e.button.button == SDL_BUTTON_MIDDLE) button = MouseButton::Middle;
            // Other buttons, such as the side buttons, are consumed without effect.
            if (!button) return true;
            if (Mouse* m = Mouse::current()) {
                // Queued ahead of the button, so the press is seen at the place where it happened.
                m->QueuePosition(p);
                m->QueueButton(*button, down);
            }
            // The UI pointer follows the left button alone; right and middle reach only the Mouse
            // device.
            if (*button == MouseButton::Left) {
                if (down) UiPointer::Down(kMousePointerId, UiPointer::MousePoint(p));
                else UiPointer::Up(kMousePointerId, UiPointer::MousePoint(p));
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // SDL marks reversed scrolling with a flag, and multiplying by -1 restores the usual
            // direction.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            if (Mouse* m = Mouse::current()) m->QueueScroll(Vector2(e.wheel.preciseX * sign, e.wheel.preciseY * sign));
            return true;
        }
        // Here which is a device index; in the removed, axis and button events it is the instance
        // id.
        case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which); return true;
        case SDL_CONTROLLERAXISMOTION: HandleAxis(e.caxis.which, e.caxis.axis, e.caxis.value); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = _pads.find(e.cbutton.which);
            auto button = ButtonFromSdl(e.cbutton.button);
            if (it != _pads.end() && button) it->second.device->QueueButton(*button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window with y down. On a 1280x720
            // drawable, (0.25, 0.25) becomes (320, 540).
            const Vector2 p(e.tfinger.x * _drawableWidth, (1.0f - e.tfinger.y) * _drawableHeight);
            auto it = _fingers.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // A new finger takes the next number, and numbers are not reused during the run. A
                // second down event for a finger still in the map keeps its id.
                if (it == _fingers.end()) it = _fingers.emplace(e.tfinger.fingerId, _nextTouchId++).first;
                UiPointer::Finger(TouchDevice(), it->second, TouchPhase::Began, p);
            } else if (it != _fingers.end()) {
                // A move or lift is passed on only for a finger whose down event was seen.
                if (e.type == SDL_FINGERMOTION) {
                    UiPointer::Finger(TouchDevice(), it->second, TouchPhase::Moved, p);
                } else {
                    UiPointer::Finger(TouchDevice(), it->second, TouchPhase::Ended, p);
                    // Erased after its id was used for the Ended event. The next touch gets a new
                    // id even if SDL repeats the finger id.
                    _fingers.erase(it);
                }
            }
            return true;
        }
        default: return false;
    }
}

}  // namespace engine
