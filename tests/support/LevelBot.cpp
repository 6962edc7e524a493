/*
 * Plays a level in a closed loop: it sends device input, runs frames, then reads the main camera
 * and the player's position to see what the input did. Face measures the aim error, has Turn send
 * a move for it and corrects the learnt degrees per pixel or stick frame; WalkTo steers with Face
 * and holds forward in between. Time passes only in Frames, so a press and its release need a
 * frame between them. Ratios and held fingers carry over from call to call.
 */
#include "LevelBot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touchscreen.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/runner/UiPointer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "player/Player.h"

using namespace engine;

namespace test {
namespace {

// Time limits are counted in frames of this length, not by a clock, so it has to match the frame
// that the step callback runs.
constexpr float kFrame = 1.0f / 60.0f;

struct View {
    float yaw = 0, pitch = 0;  // degrees; pitch grows looking down
};

// Heading 0 is along +z and 90 along +x; only ratios count, so the direction need not be unit
// length. (1, -1, 0) gives yaw 90 and pitch 45.
View ViewOf(const Vector3& direction) {
    View v;
    float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    v.yaw = std::atan2(direction.x, direction.z) * Mathf::Rad2Deg;
    v.pitch = -std::atan2(direction.y, horizontal) * Mathf::Rad2Deg;
    return v;
}

View CameraView() {
    Camera* camera = Camera::main();
    return camera ? ViewOf(camera->transform()->forward()) : View{};
}

}  // namespace

void LevelBot::Frames(int n) {
    for (int i = 0; i < n; ++i) _step();
}

Vector3 LevelBot::Feet() const {
    auto* player = Object::FindObjectOfType<Vesk::Player>();
    return player ? player->transform()->position() : Vector3();
}

// Without a main camera the feet stand in for the eye.
Vector3 LevelBot::Eye() const {
    Camera* camera = Camera::main();
    return camera ? camera->transform()->position() : Feet();
}

namespace {

// Fingers: 0 walks on the joystick, 1 looks, 2 taps, 3 jumps.
constexpr int kWalkFinger = 0;
constexpr int kLookFinger = 1;
constexpr int kTapFinger = 2;
constexpr int kJumpFinger = 3;

// Connects a touchscreen when there is none, so callers need no null check. The name hides
// engine::Screen in this namespace, which is why screen sizes are asked for with the full name.
Touchscreen& Screen() {
    Touchscreen* screen = Touchscreen::current();
    return screen ? *screen : InputSystem::AddDevice<Touchscreen>();
}

// The middle of the on-screen joystick that is on show.
Vector2 JoystickCentre() {
    for (const char* name : {"RunJoystickArea", "StandardJoystickArea"}) {
        Vector2 at;
        std::string error;
        GameObject* go = GameObject::Find(name);
        if (go && go->activeInHierarchy() && UiPointer::CentreOf(name, at, error)) return at;
    }
    // A fixed point for when neither joystick is on show.
    return {260, 220};
}

// The middle of the named control when it is on show.
bool ControlCentre(const char* name, Vector2& at) {
    // `at` is to be used only when this returns true.
    std::string error;
    GameObject* go = GameObject::Find(name);
    return go && go->activeInHierarchy() && UiPointer::CentreOf(name, at, error);
}

// Where the walking finger holds forward: up from the joystick's middle, short of the RUN
// field above it, or inside that field to run.
Vector2 WalkFingerAt(bool running) {
    // Without a RUN field on show, a running finger holds the walking point too.
    Vector2 run;
    if (running && ControlCentre("RunField", run)) return run;
    return JoystickCentre() + Vector2(0, 60);
}

// Where the look finger goes down: the middle of the right half, clear of the buttons.
Vector2 LookHome() {
    // On a 1000 x 500 screen this is (720, 275), which leaves room to drag left before Turn's
    // limit at 55% of the width.
    return {static_cast<float>(engine::Screen::width()) * 0.72f, static_cast<float>(engine::Screen::height()) * 0.55f};
}

}  // namespace

void LevelBot::Use(Device device) {
    _device = device;
    // The gamepad branches below use Gamepad::current() without a null check, so the device must
    // exist before they run.
    if (device == Device::Gamepad && !Gamepad::current()) InputSystem::AddDevice<Gamepad>();
    if (device == Device::Touch) Screen();
}

void LevelBot::Forward(bool on) {
    if (_device == Device::Gamepad) {
        Gamepad::current()->QueueStick(GamepadStick::Left, {0.0f, on ? 1.0f : 0.0f});
    } else if (_device == Device::Touch) {
        if (on) {
            // The finger lands on the joystick's middle and gets a frame there before it slides,
            // so the slide is a move of its own. This is the one case where Forward runs a frame.
            UiPointer::Finger(Screen(), kWalkFinger, TouchPhase::Began, JoystickCentre());
            Frames(1);
            UiPointer::Finger(Screen(), kWalkFinger, TouchPhase::Moved, WalkFingerAt(_running));
        } else {
            UiPointer::Finger(Screen(), kWalkFinger, TouchPhase::Ended, WalkFingerAt(_running));
        }
        _walkFingerDown = on;
    } else {
        Keyboard::current()->QueueKey(Key::W, on);
    }
}

// Makes one move of limited size, so a wide turn takes several calls: 90 degrees at 0.2 per pixel
// asks for 450 pixels, is cut to 150 and turns about 30. Each device path runs three frames, the
// time Face counts for a pass; setting the look finger down adds one.
void LevelBot::Turn(float yawDegrees, float pitchDegrees) {
    if (_device == Device::Touch) {
        // Dragging right turns right; dragging up looks up (the pitch shrinks).
        Vector2 drag(std::clamp(yawDegrees / _degreesPerTouchPixel, -150.0f, 150.0f),
                     std::clamp(-pitchDegrees / _degreesPerTouchPixel, -150.0f, 150.0f));
        Vector2 to = _lookFinger + drag;
        const float width = static_cast<float>(engine::Screen::width());
        const float height = static_cast<float>(engine::Screen::height());
        // A drag that would leave the look area starts afresh from the home point. With a width of
        // 1000, a finger at 600 dragged by -100 would pass 550, so it lifts, lands at 720 and goes
        // to 620.
        if (!_lookFingerDown || to.x < width * 0.55f || to.x > width - 10 || to.y < 10 || to.y > height - 10) {
            // Lifted far from where it went down, a finger is no tap.
            if (_lookFingerDown) UiPointer::Finger(Screen(), kLookFinger, TouchPhase::Ended, _lookFinger);
            _lookFinger = LookHome();
            UiPointer::Finger(Screen(), kLookFinger, TouchPhase::Began, _lookFinger);
            _lookFingerDown = true;
            Frames(1);
            to = _lookFinger + drag;
        }
        _lookFinger = to;
        UiPointer::Finger(Screen(), kLookFinger, TouchPhase::Moved, _lookFinger);
        Frames(3);
        return;
    }
    if (_device == Device::Gamepad) {
        // A stick turns while held: hold it for a frame at the deflection that turns so far,
        // never inside its dead zone.
        auto deflection = [&](float degrees) {
            // Tiny errors must give zero here, or the 0.2 minimum below would turn them into a
            // real push. At 4 degrees a frame, 2 degrees gives 0.5, while 0.4 gives 0.1 and is
            // raised to 0.2.
            if (std::abs(degrees) < 0.05f) return 0.0f;
            float d = std::clamp(degrees / _degreesPerStickFrame, -1.0f, 1.0f);
            return std::abs(d) < 0.2f ? (d < 0 ? -0.2f : 0.2f) : d;
        };
        // Stick up looks up (the pitch shrinks).
        Gamepad::current()->QueueStick(GamepadStick::Right, {deflection(yawDegrees), deflection(-pitchDegrees)});
        Frames(1);
        // A stick left deflected would go on turning the view in the frames that follow.
        Gamepad::current()->QueueStick(GamepadStick::Right, {0.0f, 0.0f});
        Frames(2);
        return;
    }
    // Mouse x turns right; mouse y up looks up (the pitch shrinks).
    Mouse::current()->QueueDelta({std::clamp(yawDegrees / _degreesPerPixel, -150.0f, 150.0f),
                                  std::clamp(-pitchDegrees / _degreesPerPixel, -150.0f, 150.0f)});
    Frames(3);
}

void LevelBot::Jump(bool down) {
    if (_device == Device::Gamepad) {
        Gamepad::current()->QueueButton(GamepadButton::South, down);
    } else if (_device == Device::Touch) {
        Vector2 at;
        if (ControlCentre("JumpButton", at)) UiPointer::Finger(Screen(), kJumpFinger, down ? TouchPhase::Began : TouchPhase::Ended, at);
    } else {
        Keyboard::current()->QueueKey(Key::Space, down);
    }
}

void LevelBot::Run(bool on) {
    if (_device == Device::Gamepad) {
        Gamepad::current()->QueueTrigger(GamepadTrigger::Left, on ? 1.0f : 0.0f);
    } else if (_device == Device::Touch) {
        // Compares with the old state, so `_running` is set only afterwards. With no walking
        // finger down nothing is sent, and the next Forward picks its point from the stored state.
        if (_walkFingerDown && on != _running) UiPointer::Finger(Screen(), kWalkFinger, TouchPhase::Moved, WalkFingerAt(on));
    } else {
        Keyboard::current()->QueueKey(Key::LeftShift, on);
    }
    _running = on;
}

// Each pass checks the aim, makes one Turn and looks again at how far the view went. Both angles
// must be within tolerance at the start of a pass to return true.
bool LevelBot::Face(const Vector3& point, float toleranceDegrees, float timeoutSeconds, const std::function<bool()>& stop) {
    for (float t = 0; t < timeoutSeconds; t += 3 * kFrame) {
        if (stop && stop()) return false;
        View want = ViewOf(point - Eye());
        View have = CameraView();
        // The short way round: from 170 to -170 is a turn of 20, not -340.
        float yawError = Mathf::DeltaAngle(have.yaw, want.yaw);
        float pitchError = want.pitch - have.pitch;
        if (std::abs(yawError) <= toleranceDegrees && std::abs(pitchError) <= toleranceDegrees) return true;
        Turn(yawError, pitchError);
        View now = CameraView();
        float turned = Mathf::DeltaAngle(have.yaw, now.yaw);
        // Learn the view's answer to a move (smoothing lags it, so learn only from clear answers).
        if (std::abs(yawError) > 5.0f && std::abs(turned) > 0.5f && (turned > 0) == (yawError > 0)) {
            if (_device == Device::Touch) {
                // The same cut as in Turn, so that the angle turned is divided by the pixels
                // really sent.
                float pixels = std::clamp(yawError / _degreesPerTouchPixel, -150.0f, 150.0f);
                _degreesPerTouchPixel = std::clamp(0.5f * _degreesPerTouchPixel + 0.5f * turned / pixels, 0.005f, 2.0f);
            } else if (_device == Device::Gamepad) {
                // Mirrors the stick's limits in Turn, including the 0.2 minimum, to get the
                // deflection really held.
                float asked = std::clamp(std::abs(yawError) / _degreesPerStickFrame, 0.2f, 1.0f);
                _degreesPerStickFrame =
                    std::clamp(0.5f * _degreesPerStickFrame + 0.5f * std::abs(turned) / asked, 0.2f, 60.0f);
            } else {
                float pixels = std::clamp(yawError / _degreesPerPixel, -150.0f, 150.0f);
                // Half old value, half new measurement, so one odd answer cannot throw it far. At
                // 0.2, an error of 20 sends 100 pixels; if the view turns 10, the measured 0.1
                // makes it 0.15.
                _degreesPerPixel = std::clamp(0.5f * _degreesPerPixel + 0.5f * turned / pixels, 0.01f, 2.0f);
            }
        }
    }
    return false;
}

bool LevelBot::WalkTo(const Vector3& point, float radius, float timeoutSeconds, const std::function<bool()>& stop) {
    auto flatDistance = [&] {
        Vector3 d = point - Feet();
        return std::sqrt(d.x * d.x + d.z * d.z);
    };
    // Whether forward is held now; each path that lifts it clears this, so that a later pass
    // presses again.
    bool walking = false;
    bool arrived = false;
    Vector3 lastFeet = Feet();
    int stillFrames = 0;
    for (float t = 0; t < timeoutSeconds; t += kFrame) {
        if ((stop && stop()) || flatDistance() <= radius) {
            arrived = true;
            break;
        }
        // Input locked and freed while walking (a dialog line) leaves a held key unheard, as the
        // game wants it: a player who stops lifts the key and presses it again.
        if (walking) {
            // Counts frames in a row with almost no movement; 20 of them are the third of a second
            // after which forward is lifted.
            stillFrames = Vector3::Distance(Feet(), lastFeet) < 0.001f ? stillFrames + 1 : 0;
            lastFeet = Feet();
            if (stillFrames >= 20) {
                Forward(false);
                Frames(1);
                walking = false;
                stillFrames = 0;
                continue;
            }
        }
        // Keep the heading on the point; look level while walking.
        Vector3 eye = Eye();
        // The target is raised or lowered to eye height, so the wanted pitch is 0 and only the
        // heading matters.
        View want = ViewOf(Vector3(point.x, eye.y, point.z) - eye);
        View have = CameraView();
        float yawError = Mathf::DeltaAngle(have.yaw, want.yaw);
        // Looser than the 2 degrees asked of Face, so that small drift does not stop the walk
        // again at once.
        if (std::abs(yawError) > 3.0f || std::abs(have.pitch) > 10.0f) {
            if (walking) Forward(false);
            walking = false;
            Face(Vector3(point.x, eye.y, point.z), 2.0f, 1.0f, _stopWhileTurning ? stop : std::function<bool()>{});
            continue;
        }
        if (!walking) {
            Forward(true);
            // Movement from before the press must not enter the count of still frames.
            lastFeet = Feet();
        }
        walking = true;
        Frames(1);
    }
    // Reached on arrival, stop and timeout alike, so forward is not left held after the call.
    if (walking) {
        Forward(false);
        Frames(1);
    }
    return arrived;
}

// Aims roughly, then finely; if either aim fails, nothing is pressed.
bool LevelBot::TapAt(const Vector3& point) {
    if (!Face(point, 1.0f)) return false;
    // The view's smoothing runs on after the last mouse move: let it settle, then aim again.
    Frames(8);
    if (!Face(point, 0.5f)) return false;
    if (_device == Device::Gamepad) {
        Gamepad::current()->QueueTrigger(GamepadTrigger::Right, 1.0f);
        Frames(1);
        Gamepad::current()->QueueTrigger(GamepadTrigger::Right, 0.0f);
    } else if (_device == Device::Touch) {
        // A finger down and up in place on the right half, above the look finger.
        Vector2 at(static_cast<float>(engine::Screen::width()) * 0.85f, static_cast<float>(engine::Screen::height()) * 0.8f);
        UiPointer::Finger(Screen(), kTapFinger, TouchPhase::Began, at);
        Frames(1);
        UiPointer::Finger(Screen(), kTapFinger, TouchPhase::Ended, at);
    } else {
        Mouse::current()->QueueButton(MouseButton::Left, true);
        Frames(1);
        Mouse::current()->QueueButton(MouseButton::Left, false);
    }
    Frames(1);
    return true;
}

bool LevelBot::WaitUntil(const std::function<bool()>& done, float timeoutSeconds) {
    for (float t = 0; t < timeoutSeconds; t += kFrame) {
        if (done()) return true;
        Frames(1);
    }
    // One more look, for a condition that came true in the last frame; with a time limit of 0 this
    // is the only check.
    return done();
}

// Goes to the keyboard whatever device is in use. With 0 frames the key change waits for the next
// frame run.
void LevelBot::Hold(Key key, bool down, int frames) {
    Keyboard::current()->QueueKey(key, down);
    Frames(frames);
}

namespace {

// The slot widgets of the inventory bar, in their order on screen.
std::vector<Transform*> Slots() {
    GameObject* panel = GameObject::Find("InventorySlots");
    if (!panel) return {};
    std::vector<Transform*> slots;
    // Hidden slots and those about to be destroyed are skipped, so an index counts only the slots
    // on show.
    for (Transform* child : panel->transform()->children())
        if (child->gameObject()->activeSelf() && !child->gameObject()->IsDestroyRequested()) slots.push_back(child);
    return slots;
}

}  // namespace

// The text must match exactly; with equal names the first slot wins.
int LevelBot::SlotNamed(const std::string& name) {
    std::vector<Transform*> slots = Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        Transform* label = slots[i]->Find("Name");
        Text* text = label ? label->gameObject()->GetComponent<Text>() : nullptr;
        if (text && text->text == name) return static_cast<int>(i);
    }
    return -1;
}

bool LevelBot::Equip(int slot, const std::function<bool()>& inHand) {
    std::vector<Transform*> slots = Slots();
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return false;
    if (_device == Device::Gamepad) {
        // The gamepad steps along rather than picking `slot`, so `inHand` decides when to stop.
        // Three slots allow up to four presses; without `inHand` all of them are made.
        for (int press = 0; press <= static_cast<int>(slots.size()); ++press) {
            if (inHand && inHand()) return true;
            Gamepad::current()->QueueButton(GamepadButton::DpadRight, true);
            Frames(2);
            Gamepad::current()->QueueButton(GamepadButton::DpadRight, false);
            Frames(2);
        }
        return !inHand || inHand();
    }
    if (_device == Device::Touch) {
        RectTransform* rect = slots[static_cast<size_t>(slot)]->gameObject()->GetComponent<RectTransform>();
        if (!rect) return false;
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        Canvas* canvas = nullptr;
        // Climbs to the nearest canvas above the slot, whose root canvas gives the camera that
        // maps the slot to the screen.
        for (const Transform* t = rect->transform(); t && !canvas; t = t->parent()) canvas = t->gameObject()->GetComponent<Canvas>();
        const Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
        const Vector2 middle = RectTransformUtility::WorldToScreenPoint(camera, (corners[0] + corners[2]) * 0.5f);
        UiPointer::Finger(Screen(), kTapFinger, TouchPhase::Began, middle);
        Frames(1);
        UiPointer::Finger(Screen(), kTapFinger, TouchPhase::Ended, middle);
        Frames(2);
        return !inHand || inHand();
    }
    if (slot > 8) return false;  // the tenth slot has no key
    // Relies on the digit keys having consecutive values: slot 0 is Digit1, slot 8 is Digit9.
    const Key key = static_cast<Key>(static_cast<int>(Key::Digit1) + slot);
    Keyboard::current()->QueueKey(key, true);
    Frames(1);
    Keyboard::current()->QueueKey(key, false);
    Frames(2);
    return !inHand || inHand();
}

bool LevelBot::ClickUi(const char* name) {
    GameObject* go = GameObject::Find(name);
    RectTransform* rect = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Opposite corners averaged. They are used as screen points directly, with no camera mapping
    // as in Equip.
    Vector2 middle((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    constexpr int kMousePointer = -1;
    // The mouse gets a frame to arrive before the button goes down.
    Mouse::current()->QueuePosition(middle);
    Frames(1);
    Mouse::current()->QueueButton(MouseButton::Left, true);
    EventSystem::PointerDown(kMousePointer, middle);
    Frames(1);
    Mouse::current()->QueueButton(MouseButton::Left, false);
    EventSystem::PointerUp(kMousePointer, middle);
    Frames(1);
    return true;
}

// Works whatever device is in use, and with a finger of its own, so the walking and looking
// fingers can stay down.
bool LevelBot::TapUi(const char* name) {
    Vector2 at;
    if (!ControlCentre(name, at)) return false;
    UiPointer::Finger(Screen(), kTapFinger, TouchPhase::Began, at);
    Frames(1);
    UiPointer::Finger(Screen(), kTapFinger, TouchPhase::Ended, at);
    Frames(1);
    return true;
}

}  // namespace test
