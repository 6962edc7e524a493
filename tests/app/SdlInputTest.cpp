/*
 * Feeds SDL events to SdlInput and checks what the engine's keyboard, mouse, touchscreen and
 * gamepad report. Most tests fill in an SDL_Event by hand and pass it to input.Handle(); the
 * controller tests drive a virtual joystick and let Pump() carry SDL's own events there. Either
 * way a Step() must follow before the device state is read, since presses and releases are
 * reported per frame. Positions are converted from SDL's top-left origin to pixels from the bottom
 * left.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include "EngineTest.h"
#include "input/touch/TouchField.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Touchscreen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

// SDL events made by hand reach the engine's devices with y flipped to point up.
class SdlInputTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        // A window of 640x360 points drawn at 1280x720 pixels (a high-density display).
        input.SetSizes(640, 360, 1280, 720);
    }
    void Key(SDL_Scancode sc, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat ? 1 : 0;
        input.Handle(e);
    }
    SdlInput input;
};

TEST_F(SdlInputTest, ScancodesMapToTheKeysOfBindingPaths) {
    struct Case {
        SDL_Scancode sc;
        // Qualified because the fixture's Key() function hides the plain type name here. In Key::W
        // the lookup before the :: passes over functions, so that form needs no prefix.
        engine::Key key;
    };
    for (Case c : {Case{SDL_SCANCODE_W, Key::W}, Case{SDL_SCANCODE_A, Key::A}, Case{SDL_SCANCODE_Z, Key::Z},
                   Case{SDL_SCANCODE_1, Key::Digit1}, Case{SDL_SCANCODE_9, Key::Digit9}, Case{SDL_SCANCODE_0, Key::Digit0},
                   Case{SDL_SCANCODE_SPACE, Key::Space}, Case{SDL_SCANCODE_LSHIFT, Key::LeftShift},
                   Case{SDL_SCANCODE_RSHIFT, Key::RightShift}, Case{SDL_SCANCODE_LCTRL, Key::LeftCtrl},
                   Case{SDL_SCANCODE_TAB, Key::Tab}, Case{SDL_SCANCODE_ESCAPE, Key::Escape},
                   Case{SDL_SCANCODE_RETURN, Key::Enter}, Case{SDL_SCANCODE_UP, Key::UpArrow},
                   Case{SDL_SCANCODE_F3, Key::F3}, Case{SDL_SCANCODE_F12, Key::F12}}) {
        EXPECT_EQ(SdlInput::KeyFromScancode(c.sc), c.key) << SDL_GetScancodeName(c.sc);
    }
    EXPECT_FALSE(SdlInput::KeyFromScancode(SDL_SCANCODE_PRINTSCREEN).has_value());
}

TEST_F(SdlInputTest, KeysGoDownAndUpAndRepeatsAreIgnored) {
    Key(SDL_SCANCODE_E, true);
    Step();
    EXPECT_TRUE(Keyboard::current()->key(Key::E).wasPressedThisFrame());
    // A held key arrives as further SDL_KEYDOWN events marked as repeats. Taken as new presses,
    // they would fire a pressed-this-frame action again and again.
    Key(SDL_SCANCODE_E, true, true);
    Step();
    EXPECT_TRUE(Keyboard::current()->key(Key::E).isPressed());
    EXPECT_FALSE(Keyboard::current()->key(Key::E).wasPressedThisFrame());
    Key(SDL_SCANCODE_E, false);
    Step();
    EXPECT_TRUE(Keyboard::current()->key(Key::E).wasReleasedThisFrame());
}

TEST_F(SdlInputTest, MousePositionIsInPixelsFromTheBottomLeftAndUpMovementIsPositive) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;   // points
    e.motion.y = 60;
    e.motion.xrel = 3;
    e.motion.yrel = -2;  // SDL: up the screen
    input.Handle(e);
    Step();
    Mouse* m = Mouse::current();
    // The display factor is 1280 / 640 = 2, so the point (100, 60) is pixel (200, 120) from the
    // top, and 720 - 120 = 600 from the bottom.
    EXPECT_EQ(m->position().ReadVector2(), Vector2(200, 720 - 120));
    // Movement is scaled by 2 as well, and its y changes sign: (3, -2) becomes (6, 4).
    EXPECT_EQ(m->delta().ReadVector2(), Vector2(6, 4));
}

TEST_F(SdlInputTest, MouseButtonsAndWheel) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 10;
    e.button.y = 10;
    input.Handle(e);
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    // The integer wheel.y stays 0, so the scroll of 1 checked below has to come from the precise
    // field.
    w.wheel.preciseY = 1.0f;
    w.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    input.Handle(w);
    Step();
    EXPECT_TRUE(Mouse::current()->rightButton().wasPressedThisFrame());
    EXPECT_EQ(Mouse::current()->scroll().ReadVector2(), Vector2(0, 1));
}

TEST_F(SdlInputTest, MouseEventsMadeFromTouchesAreLeftToTheTouchEvents) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks the mouse events it makes from touches with this id. Handling them too would
    // report one finger as both a touch and a click.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    input.Handle(e);
    Step();
    EXPECT_FALSE(Mouse::current()->leftButton().isPressed());
}

TEST_F(SdlInputTest, FingersBecomeTouchesWithStableIdsAndFlippedPositions) {
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.Handle(e);
    };
    EXPECT_EQ(Touchscreen::current(), nullptr);
    finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f);
    Step();
    Touchscreen* t = Touchscreen::current();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->touchCount(), 1);
    const int id = t->touches()[0].touchId;
    // SDL gives finger positions as fractions of the window with y downwards: 0.25 * 1280 = 320
    // and (1 - 0.25) * 720 = 540.
    EXPECT_EQ(t->touches()[0].position, Vector2(320, 540));
    EXPECT_EQ(t->touches()[0].phase, TouchPhase::Began);
    finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f);
    Step();
    EXPECT_EQ(t->touches()[0].touchId, id);
    EXPECT_EQ(t->touches()[0].position, Vector2(640, 360));
    finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    Step();
    // A lifted finger stays in the list for this frame as Ended; by the frame after the next press
    // it is gone and the count is 1 again.
    EXPECT_EQ(t->touches()[0].phase, TouchPhase::Ended);
    // The next contact is a new touch.
    finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f);
    Step();
    ASSERT_EQ(t->touchCount(), 1);
    EXPECT_NE(t->touches()[0].touchId, id);
}

// The look area on a phone looks its finger up on the press; SDL delivers the finger before
// the frame, so the touchscreen must have it by the time the press reaches the widget.
TEST_F(SdlInputTest, AFingerDraggedOverTheLookAreaIsFollowedFromItsFirstFrame) {
    Application::SetIsMobilePlatform(true);
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* area = GameObject::Create("TouchField", canvasObject->transform());
    auto* rt = area->AddComponent<RectTransform>();
    // The anchors span the right half at full height, and a zero size delta adds nothing to that,
    // so a finger at 0.75 of the width lands in the area.
    rt->SetAnchorMin({0.5f, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    area->AddComponent<Image>();
    auto* field = area->AddComponent<Vesk::TouchField>();
    Step();

    auto finger = [&](Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 5;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.Handle(e);
        // Each event gets a frame of its own here, so touchDist() holds the movement of that
        // single event.
        Step();
    };
    finger(SDL_FINGERDOWN, 0.75f, 0.5f);
    EXPECT_TRUE(field->isPressed());
    EXPECT_EQ(field->touchDist(), Vector2(0, 0));
    finger(SDL_FINGERMOTION, 0.8f, 0.45f);  // 64 px right and 36 px up on the 1280 x 720 drawable
    EXPECT_EQ(field->touchDist(), Vector2(64, 36));
    finger(SDL_FINGERUP, 0.8f, 0.45f);
    EXPECT_FALSE(field->isPressed());
    EXPECT_EQ(field->touchDist(), Vector2(0, 0));
}

TEST_F(SdlInputTest, StickAxesAreScaledWithUpPositiveAndTriggersRunZeroToOne) {
    EXPECT_FLOAT_EQ(SdlInput::StickAxis(32767, false), 1.0f);
    // The 16-bit range is lopsided, from -32768 to 32767. Dividing both ends by 32767 would give
    // about -1.00003 here instead of -1.
    EXPECT_FLOAT_EQ(SdlInput::StickAxis(-32768, false), -1.0f);
    EXPECT_FLOAT_EQ(SdlInput::StickAxis(-32768, true), 1.0f);  // pushed up
    EXPECT_FLOAT_EQ(SdlInput::StickAxis(32767, true), -1.0f);
    EXPECT_FLOAT_EQ(SdlInput::StickAxis(0, true), 0.0f);
    EXPECT_FLOAT_EQ(SdlInput::TriggerAxis(32767), 1.0f);
    EXPECT_FLOAT_EQ(SdlInput::TriggerAxis(0), 0.0f);
    EXPECT_EQ(SdlInput::ButtonFromSdl(SDL_CONTROLLER_BUTTON_A), GamepadButton::South);
    EXPECT_EQ(SdlInput::ButtonFromSdl(SDL_CONTROLLER_BUTTON_Y), GamepadButton::North);
    EXPECT_EQ(SdlInput::ButtonFromSdl(SDL_CONTROLLER_BUTTON_START), GamepadButton::Start);
    EXPECT_EQ(SdlInput::ButtonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_LEFT), GamepadButton::DpadLeft);
}

// A virtual controller plugged in and out through SDL itself.
class SdlControllerTest : public SdlInputTest {
protected:
    void SetUp() override {
        SdlInputTest::SetUp();
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no SDL game controller support: " << SDL_GetError();
        initialised = true;
    }
    void TearDown() override {
        // Controllers are closed while their device and the SDL subsystem still exist. The two
        // checks below keep a skipped or finished test from detaching or quitting what it doesn't
        // hold.
        input.CloseControllers();
        if (joystick >= 0) SDL_JoystickDetachVirtual(joystick);
        if (initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SdlInputTest::TearDown();
    }
    // SDL_GameControllerUpdate() makes SDL read the virtual device and queue its changes, which
    // then go to Handle(). There is no Step() here, so callers add one before reading controls.
    void Pump() {
        SDL_Event e;
        SDL_GameControllerUpdate();
        while (SDL_PollEvent(&e)) input.Handle(e);
    }
    int joystick = -1;
    bool initialised = false;
};

TEST_F(SdlControllerTest, APluggedControllerBecomesAGamepadAndLeavesWhenUnplugged) {
    // Returns a device index, or a negative value on failure. The device has every standard axis
    // and button and no hats.
    joystick = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
    if (joystick < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
    Pump();
    ASSERT_EQ(input.gamepadCount(), 1);
    Gamepad* pad = Gamepad::current();
    ASSERT_NE(pad, nullptr);

    // A handle of the test's own, used to set the virtual device's state; SDL counts opens, so
    // closing it leaves SdlInput's handle valid.
    SDL_Joystick* js = SDL_JoystickOpen(joystick);
    ASSERT_NE(js, nullptr);
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, 1);
    Pump();
    Step();
    EXPECT_NEAR(pad->leftStick().ReadVector2().y, 1.0f, 1e-3f);
    EXPECT_TRUE(pad->buttonSouth().wasPressedThisFrame());
    SDL_JoystickClose(js);

    ASSERT_EQ(SDL_JoystickDetachVirtual(joystick), 0);
    // Already detached, so TearDown() must not do it again.
    joystick = -1;
    Pump();
    Step();
    EXPECT_EQ(input.gamepadCount(), 0);
    // The test still reads pad after the unplugging, so the Gamepad object has to outlive its
    // removal from the system.
    EXPECT_FALSE(pad->added());
    EXPECT_EQ(Gamepad::current(), nullptr);
}

TEST_F(SdlControllerTest, ARestingStickJitterSendsNothingAndTriggersStartAtZero) {
    joystick = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
    if (joystick < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
    Pump();
    // Takes up whatever connecting the controller sent, so the counts below start from a quiet
    // frame.
    Step();
    SDL_Joystick* js = SDL_JoystickOpen(joystick);
    ASSERT_NE(js, nullptr);
    auto gamepadEvents = [] {
        int n = 0;
        // An event may have no device, so the pointer is checked before its type; each match adds
        // 1.
        for (const InputEvent& e : InputSystem::eventsThisFrame()) n += e.device && e.device->type() == InputDeviceType::Gamepad;
        return n;
    };
    // Jitter around the centre: no events at all.
    for (int16_t v : {900, -1200, 700}) {
        // The largest jitter, 1200, is under 4 percent of the range. Both sticks get it, one on x
        // and one on y.
        SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, v);
        SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_RIGHTY, v);
        Pump();
        Step();
        EXPECT_EQ(gamepadEvents(), 0) << v;
    }
    EXPECT_EQ(Gamepad::current()->leftStick().ReadVector2(), Vector2::zero());
    // A real push gets through with its full value.
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, 16384);
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Pump();
    Step();
    EXPECT_GT(gamepadEvents(), 0);
    // 16384 / 32767 is just over 0.5. A dead zone that rescaled the remaining range would give a
    // smaller value.
    EXPECT_NEAR(Gamepad::current()->leftStick().ReadVector2().x, 0.5f, 0.01f);
    EXPECT_NEAR(Gamepad::current()->rightTrigger().ReadFloat(), 1.0f, 1e-3f);
    SDL_JoystickClose(js);
}

}  // namespace
