#include "DialogTestSupport.h"
#include "dialog/DialogSkip.h"
#include "input/touch/TouchField.h"
#include "platform/core/Application.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touchscreen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/Settings.h"

using namespace engine;

namespace {

// The dialog UI as the level has it: the subtitle a wide strip at the bottom of an overlay
// canvas, the skip beside the dialog system, and under the strip the look area (right half)
// and a joystick (bottom left) on the controls' canvas.
class DialogSkipTest : public test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        GameObject* controlsCanvas = MakeCanvas("ControlsCanvas", 10);
        MakeArea("TouchField", controlsCanvas, {960, 360}, {640, 720})->AddComponent<Vesk::TouchField>();
        MakeArea("Joystick", controlsCanvas, {260, 220}, {480, 400});
        GameObject* dialogCanvas = MakeCanvas("DialogCanvas", 20);
        subtitle->transform()->SetParent(dialogCanvas->transform(), false);
        Place(subtitle->GetComponent<RectTransform>(), {640, 70}, {1000, 80});
        subtitle->raycastTarget = false;
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        system->gameObject()->AddComponent<DialogSkip>();
        AddAsset(DialogType::C2_Level4_1, {{"one", 1.0f, true, 0.0f}, {"two", 1.0f, true, 0.5f}});
    }
    GameObject* MakeCanvas(const char* name, int order) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->sortingOrder = order;
        return go;
    }
    static void Place(RectTransform* rt, Vector2 center, Vector2 size) {
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
    }
    GameObject* MakeArea(const char* name, GameObject* canvas, Vector2 center, Vector2 size) {
        GameObject* go = GameObject::Create(name, canvas->transform());
        Place(go->AddComponent<RectTransform>(), center, size);
        go->AddComponent<Image>();
        return go;
    }
    // Starts the sequence and waits until its first line is spoken.
    void StartFirstLine() {
        system->AddSequence(DialogType::C2_Level4_1);
        ASSERT_TRUE(StepUntil([&] { return Subtitle() == "<b>JACK</b>: one"; }));
        Step(5);
    }
    bool SkippedFirstLine() const { return system->currentDialogIndex() == 1; }
};

// One press during a spoken line, and whether it skips the line.
struct Press {
    const char* name;
    void (*press)();
    bool skips;
};

void TouchAt(Vector2 p) { InputSystem::AddDevice<Touchscreen>().QueueTouch(0, TouchPhase::Began, p); }

const Press kPresses[] = {
    {"Enter", [] { Keyboard::current()->QueueKey(Key::Enter, true); }, true},
    {"NorthButton", [] { InputSystem::AddDevice<Gamepad>().QueueButton(GamepadButton::North, true); }, true},
    {"TapOnTheLineOverTheLookArea", [] { TouchAt({900, 70}); }, true},
    {"TapOnTheLineBesideEveryControl", [] { TouchAt({600, 70}); }, true},
    {"SpaceWhichJumps", [] { Keyboard::current()->QueueKey(Key::Space, true); }, false},
    {"SouthButtonWhichJumps", [] { InputSystem::AddDevice<Gamepad>().QueueButton(GamepadButton::South, true); }, false},
    {"TapOnTheJoystickUnderTheLine", [] { TouchAt({200, 70}); }, false},
    {"TapAboveTheLine", [] { TouchAt({900, 300}); }, false},
    {"ClickWithTheCursorLockedAtTheCentre",
     [] {
         Cursor::SetLockState(CursorLockMode::Locked);
         Mouse::current()->QueuePosition({600, 70});
         Mouse::current()->QueueButton(MouseButton::Left, true);
     },
     false},
    {"ClickWithAFreeCursor",
     [] {
         Cursor::SetLockState(CursorLockMode::None);
         Mouse::current()->QueuePosition({600, 70});
         Mouse::current()->QueueButton(MouseButton::Left, true);
     },
     true},
};

class DialogSkipPressTest : public DialogSkipTest, public ::testing::WithParamInterface<Press> {};

TEST_P(DialogSkipPressTest, APressDuringALineSkipsItExactlyWhenItIsASkipControl) {
    StartFirstLine();
    GetParam().press();
    Step();
    if (GetParam().skips) {
        EXPECT_TRUE(SkippedFirstLine());
        EXPECT_FALSE(system->isPhraseShowing());  // the next line's pause
        EXPECT_TRUE(StepUntil([&] { return Subtitle() == "<b>JACK</b>: two"; }, 40));
    } else {
        EXPECT_FALSE(SkippedFirstLine());
        EXPECT_EQ(Subtitle(), "<b>JACK</b>: one");
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, DialogSkipPressTest, ::testing::ValuesIn(kPresses),
                         [](const ::testing::TestParamInfo<Press>& info) { return std::string(info.param.name); });

TEST_F(DialogSkipTest, APressDuringThePauseBeforeALineDoesNotPassItUnseen) {
    StartFirstLine();
    Keyboard::current()->QueueKey(Key::Enter, true);
    Step();
    ASSERT_TRUE(SkippedFirstLine());
    Keyboard::current()->QueueKey(Key::Enter, false);
    Step();
    Keyboard::current()->QueueKey(Key::Enter, true);  // again, while "two" waits its 0.5 s
    Step();
    EXPECT_EQ(system->currentDialogIndex(), 1);
    ASSERT_TRUE(StepUntil([&] { return Subtitle() == "<b>JACK</b>: two"; }, 40));

    // Skipping the last line ends the dialog and frees the player.
    Keyboard::current()->QueueKey(Key::Enter, false);
    Step();
    Keyboard::current()->QueueKey(Key::Enter, true);
    Step();
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(Subtitle(), "");
    EXPECT_TRUE(ControlsOn());
}

TEST_F(DialogSkipTest, EnterDoesNotSkipWhileTheSettingsPanelIsOpen) {
    auto* settings = GameObject::Create("Settings")->AddComponent<Vesk::Settings>();
    settings->settingsField = GameObject::Create("SettingsField");
    StartFirstLine();
    Keyboard::current()->QueueKey(Key::Enter, true);
    Step();
    EXPECT_FALSE(SkippedFirstLine());
}

}  // namespace
