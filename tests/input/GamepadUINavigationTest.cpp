/*
 * Checks that a gamepad can work a menu: first selection, moves, presses, repeats of a held stick
 * and the cancel calls. The fixture lays out a column of buttons and puts the navigation on the
 * same object as the EventSystem. Input is queued on the device and acts on Step; results are read
 * from the current selection, the names collected in `pressed` and the call count of BackOut.
 * Selection lasts from one press to the next, so tests that need a fresh start clear it
 * themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "input/GamepadUINavigation.h"
#include "platform/core/CallList.h"
#include "platform/core/GameObject.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace engine;
using Vesk::Input::GamepadUINavigation;

namespace {

// What B backs out of, for the navigation's cancel calls.
class BackOut : public Behaviour {
public:
    int calls = 0;
    // The cancel call finds this method through strings, so the name given here must match the one
    // put into SceneCall::method.
    static void Methods(MethodTable<BackOut>& m) { m("Close", &BackOut::Close); }
    void Close() { ++calls; }
};
ENGINE_REGISTER(BackOut);

// A menu of three buttons in a column on a screen overlay, worked by a gamepad.
class GamepadUINavigationTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* es = GameObject::Create("EventSystem");
        events = es->AddComponent<EventSystem>();
        navigation = es->AddComponent<GamepadUINavigation>();
        pad = &InputSystem::AddDevice<Gamepad>();
        top = MakeButton("Top", {640, 500});
        middle = MakeButton("Middle", {640, 400});
        bottom = MakeButton("Bottom", {640, 300});
        Step();
    }

    Button* MakeButton(const char* name, Vector2 at) {
        GameObject* go = GameObject::Create(name, canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        // With both anchors in the canvas's lower left corner, the anchored position counts up
        // from there, so Top at y = 500 is the highest of the three.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta({200, 60});
        rt->SetAnchoredPosition(at);
        go->AddComponent<Image>();
        auto* button = go->AddComponent<Button>();
        button->onClick += [this, name] { pressed.push_back(name); };
        return button;
    }
    // A press and release of a button, a frame each.
    void Press(GamepadButton b) {
        pad->QueueButton(b, true);
        Step();
        pad->QueueButton(b, false);
        Step();
    }
    // The direction stays held after this returns; send {0, 0} to release it, or later steps still
    // see the push.
    void Dpad(Vector2 v) {
        pad->dpad().QueueValue(v);
        Step();
    }
    // An empty string means that nothing is selected.
    std::string Selected() const {
        GameObject* go = events->currentSelectedGameObject();
        return go ? go->name() : "";
    }

    GameObject* canvas = nullptr;
    EventSystem* events = nullptr;
    GamepadUINavigation* navigation = nullptr;
    Gamepad* pad = nullptr;
    Button *top = nullptr, *middle = nullptr, *bottom = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(GamepadUINavigationTest, TheFirstPushOrPressOnlySelectsThenTheDpadMovesAndAPresses) {
    for (GamepadButton first : {GamepadButton::DpadDown, GamepadButton::South}) {
        SCOPED_TRACE(first == GamepadButton::South ? "A first" : "d-pad first");
        // Clears what the previous pass selected, so that each kind of input is tried with no
        // selection.
        events->SetSelectedGameObject(nullptr);
        Press(first);
        EXPECT_EQ(Selected(), "Top");
        EXPECT_TRUE(pressed.empty());
    }
    Dpad({0, -1});
    // Lets go of the d-pad, so the single push moves one place, from Top to Middle, and is not
    // held into the next steps.
    Dpad({0, 0});
    EXPECT_EQ(Selected(), "Middle");
    Press(GamepadButton::South);
    EXPECT_EQ(pressed, std::vector<std::string>{"Middle"});
    EXPECT_EQ(middle->currentSelectionState(), SelectionState::Selected);  // shown in its selected colour
}

TEST_F(GamepadUINavigationTest, TheScenesFirstSelectionWinsWhileItCanBeWorked) {
    // The order is the preference: Bottom is tried before Middle, though Middle stands higher in
    // the column.
    navigation->firstSelected = {bottom->gameObject(), middle->gameObject()};
    struct Case {
        const char* name;
        bool bottomShown;
        bool middleInteractable;
        std::string selected;
    };
    const std::vector<Case> cases = {
        {"the first listed", true, true, "Bottom"},
        {"the first listed is hidden", false, true, "Middle"},
        {"neither can be worked: the highest", false, false, "Top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events->SetSelectedGameObject(nullptr);
        bottom->gameObject()->SetActive(c.bottomShown);
        middle->interactable = c.middleInteractable;
        // With nothing selected, the push picks the starting button and does not move on from it,
        // so the result shows the choice alone.
        Press(GamepadButton::DpadUp);
        EXPECT_EQ(Selected(), c.selected);
        // Undoes the case's changes, so that the next one starts from a fully usable menu.
        bottom->gameObject()->SetActive(true);
        middle->interactable = true;
    }
}

TEST_F(GamepadUINavigationTest, AHeldStickRepeatsAfterAHalfSecond) {
    // A column of six below the three.
    for (int i = 0; i < 6; ++i) MakeButton(("Row" + std::to_string(i)).c_str(), {640, 200.0f - 30.0f * i});
    // The rows start at y = 200 and go down by 30, so the way down from Top is Middle, Bottom,
    // Row0, Row1 and so on.
    events->SetSelectedGameObject(top->gameObject());
    pad->QueueStick(GamepadStick::Left, {0, -1});
    Step();
    EXPECT_EQ(Selected(), "Middle");
    StepSeconds(0.45f);
    EXPECT_EQ(Selected(), "Middle");  // still inside the delay
    // About 0.55 s after the first move the half-second delay is over and one repeat has happened,
    // from Middle to Bottom.
    StepSeconds(0.1f);
    EXPECT_EQ(Selected(), "Bottom");
    // Another 0.2 s holds two repeats at a tenth of a second each: Bottom to Row0, then Row0 to
    // Row1.
    StepSeconds(0.2f);
    EXPECT_EQ(Selected(), "Row1");    // every tenth of a second from there
    pad->QueueStick(GamepadStick::Left, {0, 0});
    Step();
    // A full second would hold many repeats, so an unchanged selection shows that centring the
    // stick ends them.
    StepSeconds(1.0f);
    EXPECT_EQ(Selected(), "Row1");
    // A slight tilt is no push.
    pad->QueueStick(GamepadStick::Left, {0, -0.4f});
    StepSeconds(0.2f);
    EXPECT_EQ(Selected(), "Row1");
}

TEST_F(GamepadUINavigationTest, BRunsTheBackOutCallsAndTheKeyboardWorksNothing) {
    auto* backOut = GameObject::Create("Panel")->AddComponent<BackOut>();
    SceneCall close;
    close.target = backOut->gameObject();
    close.component = "BackOut";
    close.method = "Close";
    navigation->onCancelCalls.calls = {close};
    Press(GamepadButton::East);
    EXPECT_EQ(backOut->calls, 1);
    // Unlike the d-pad or A, B does not select a button when none is selected.
    EXPECT_EQ(Selected(), "");

    // Space and Enter keep their meaning in the game (jump, skip a line): no menu press.
    events->SetSelectedGameObject(top->gameObject());
    for (Key key : {Key::Space, Key::Enter, Key::DownArrow}) {
        Keyboard::current()->QueueKey(key, true);
        Step();
        Keyboard::current()->QueueKey(key, false);
        Step();
    }
    EXPECT_EQ(Selected(), "Top");
    EXPECT_TRUE(pressed.empty());
}

TEST_F(GamepadUINavigationTest, InPlayWithOnlyUnnavigableWidgetsTheGamepadWorksNoWidget) {
    // The slots and touch buttons of a level are left out of navigation.
    for (Button* b : {top, middle, bottom}) b->navigation = NavigationMode::None;
    Press(GamepadButton::South);
    Press(GamepadButton::DpadRight);
    // The stick is held well past the repeat delay, so neither the first push nor a later repeat
    // may select anything.
    pad->QueueStick(GamepadStick::Left, {0, 1});
    StepSeconds(1.0f);
    EXPECT_EQ(Selected(), "");
    EXPECT_TRUE(pressed.empty());
}

}  // namespace
