/*
 * Drives a two-answer conversation from greeting to ending, first by calling the chooser directly
 * and then through keyboard and gamepad input on real buttons. The fixture builds two steps of two
 * answers each, with a short dialog asset behind the greeting and behind each answer. Choosing an
 * answer hides the panel and queues its dialog; once that has played, the next step shows or the
 * character reacts. The character only records which reaction was called, so the tests compare its
 * event list after the dialog has run out.
 */
#include <functional>

#include "DialogTestSupport.h"
#include "dialog/DialogChooser.h"
#include "dialog/DialogSkip.h"
#include "platform/core/Cursor.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

using namespace engine;

namespace chooser_test {

// Stands in for the story character the conversation is with.
class TrixyCharacter : public Behaviour {
public:
    // Lists the methods under string names, so they can be found by name as well as called
    // directly.
    static void Methods(MethodTable<TrixyCharacter>& m) {
        m("RunAway", &TrixyCharacter::RunAway)("BeAngry", &TrixyCharacter::BeAngry);
    }
    void RunAway() { events.push_back("RunAway"); }
    void BeAngry() { events.push_back("BeAngry"); }
    std::vector<std::string> events;
};

// The initialiser is what performs the registration, before any test body runs; the stored value
// itself is not read.
const bool registered = TypeRegistry::Register<TrixyCharacter>("chooser_test::TrixyCharacter");

}  // namespace chooser_test

namespace {

class DialogChooserTest : public test::DialogTest {
protected:
    void SetUp() override {
        test::DialogTest::SetUp();
        AddAsset(DialogType::C2_Level4_0, {{"Hi there. Want to talk?", 0.2f, false, 0.0f, DialogCharacter::Trixie}});
        AddAsset(DialogType::C2_Level4_1, {{"Sure, why not.", 0.2f}});
        AddAsset(DialogType::C2_Level4_2, {{"Leave me alone!", 0.2f}});
        AddAsset(DialogType::C2_Level4_3, {{"Nice weather.", 0.2f}});
        AddAsset(DialogType::C2_Level4_4, {{"You look awful.", 0.2f}});

        trixy = GameObject::Create("Trixy")->AddComponent<chooser_test::TrixyCharacter>();
        GameObject* screen = GameObject::Create("Conversation");
        panel = GameObject::Create("Panel", screen->transform());
        // The panel starts hidden, so a test that later finds it active knows the chooser showed
        // it.
        panel->SetActive(false);
        chooser = screen->AddComponent<DialogChooser>();
        chooser->variant1 = GameObject::Create("Answer1", panel->transform())->AddComponent<Text>();
        chooser->variant2 = GameObject::Create("Answer2", panel->transform())->AddComponent<Text>();
        chooser->dialogPanel = panel;
        DialogGroup first;
        // The flag marks the deadly answer of a step: here answer 0 carries on after C2_Level4_1,
        // while answer 1 plays C2_Level4_2 and then angers the character.
        first.dialogPairs = {{DialogType::C2_Level4_1, false}, {DialogType::C2_Level4_2, true}};
        DialogGroup second;
        second.dialogPairs = {{DialogType::C2_Level4_3, false}, {DialogType::C2_Level4_4, true}};
        chooser->dialogPairs = {first, second};
        Step();
    }
    // Puts the answer labels on buttons that answer as the conversation screen's do.
    void AddButtons() {
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        for (int i = 0; i < 2; ++i) {
            Text* label = i == 0 ? chooser->variant1.get() : chooser->variant2.get();
            GameObject* buttonObject = GameObject::Create(i == 0 ? "Button1" : "Button2", panel->transform());
            // The label moves from the panel to its button, which is itself under the panel, so
            // hiding the panel still hides both.
            label->transform()->SetParent(buttonObject->transform(), false);
            buttons[i] = buttonObject->AddComponent<Button>();
            // The index is captured by value because the loop variable is gone by the time a click
            // arrives. The chooser is read through the fixture at click time, so a test that
            // replaces it gets its clicks sent to the new one.
            buttons[i]->onClick += [this, i] {
                ++clicks;
                chooser->ChooseVariant(i);
            };
        }
        Step();
    }
    // Shows step 0 and lets a frame pass, as when its greeting has ended.
    void ShowFirstStep() {
        chooser->ShowDialog(0);
        Step();
    }
    // Waits for both conditions, since the queue and the playing state are separate. A timeout
    // fails the test but returns only from this helper, so the caller's next lines still run.
    void PlayOut() { ASSERT_TRUE(StepUntil([&] { return system->queuedCount() == 0 && !system->isPlaying(); })); }

    Button* buttons[2] = {nullptr, nullptr};
    int clicks = 0;
    chooser_test::TrixyCharacter* trixy = nullptr;
    DialogChooser* chooser = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(DialogChooserTest, OpeningGreetsThenShowsTheFirstAnswersWithLockedControlsAndAFreeCursor) {
    Cursor::SetVisible(false);
    Cursor::SetLockState(CursorLockMode::Locked);
    // Index -1 stands for the greeting: the panel stays hidden while it plays, and step 0 follows
    // without another call.
    chooser->ShowDialog(-1);
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return panel->activeSelf(); }));
    EXPECT_EQ(chooser->currentDialogIndex(), 0);
    EXPECT_EQ(chooser->variant1->text, "Sure, why not.");
    EXPECT_EQ(chooser->variant2->text, "Leave me alone!");
    EXPECT_FALSE(ControlsOn());
    EXPECT_TRUE(Cursor::visible());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

TEST_F(DialogChooserTest, AGoodAnswerPlaysItsDialogThenTheNextStep) {
    chooser->ShowDialog(0);
    // Answer 0 of step 0 is not deadly. Panel, controls and cursor change within the call, before
    // any frame passes; step 1 appears only after "Sure, why not." has played.
    chooser->ChooseVariant(0);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(ControlsOn());
    EXPECT_FALSE(Cursor::visible());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    ASSERT_TRUE(StepUntil([&] { return panel->activeSelf(); }));
    EXPECT_EQ(chooser->currentDialogIndex(), 1);
    EXPECT_EQ(chooser->variant1->text, "Nice weather.");
    EXPECT_TRUE(trixy->events.empty());
}

TEST_F(DialogChooserTest, ADeadlyAnswerMakesTheCharacterAngryInsteadOfGoingOn) {
    chooser->ShowDialog(0);
    chooser->ChooseVariant(1);
    EXPECT_TRUE(trixy->events.empty());  // only once its dialog has ended
    PlayOut();
    EXPECT_EQ(trixy->events, std::vector<std::string>{"BeAngry"});
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(chooser->currentDialogIndex(), 0);
}

TEST_F(DialogChooserTest, AnsweringTheLastStepEndsTheConversationWithTheCharacterRunningAway) {
    // Step 1 is the last of the two groups, so even its harmless answer has no step 2 to lead to
    // and the conversation ends.
    chooser->ShowDialog(1);
    chooser->ChooseVariant(0);
    PlayOut();
    EXPECT_EQ(trixy->events, std::vector<std::string>{"RunAway"});
    EXPECT_FALSE(panel->activeSelf());
}

// One input and its expected effect. The input is held as functions so that it is queued inside
// the running test, not when the parameter list is built.
struct PressCase {
    const char* name;
    std::function<void()> down;  // the player's input, held for one frame
    std::function<void()> up;
    int answer;                  // the answer it takes or selects
    bool takes;                  // it answers; else it only selects
};

class DialogChooserPressTest : public DialogChooserTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(DialogChooserPressTest, KeysAndTheGamepadPressTheAnswerButtons) {
    AddButtons();
    ShowFirstStep();
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), buttons[0]->gameObject()) << "the first answer starts selected";
    // Press and release are queued in separate frames, so the press lasts exactly one frame and
    // cannot act as a held key.
    GetParam().down();
    Step();
    GetParam().up();
    Step();
    // An answer hides the panel and a mere selection leaves it up, so the panel's state tells the
    // two outcomes apart.
    ASSERT_EQ(!panel->activeSelf(), GetParam().takes);
    if (GetParam().takes) {
        EXPECT_EQ(clicks, 1) << "through its button, so the click sound plays too";
        PlayOut();
        if (GetParam().answer == 0) {
            // Answer 0 leads on to step 1, whereas answer 1 is the deadly one and ends in the
            // character's anger.
            ASSERT_TRUE(StepUntil([&] { return panel->activeSelf(); }));
            EXPECT_EQ(chooser->currentDialogIndex(), 1);
            EXPECT_TRUE(trixy->events.empty());
        } else {
            EXPECT_EQ(trixy->events, std::vector<std::string>{"BeAngry"});
        }
    } else {
        EXPECT_EQ(chooser->selectedVariant(), GetParam().answer);
        EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), buttons[GetParam().answer]->gameObject());
    }
}

void Key(engine::Key k, bool down) { Keyboard::current()->QueueKey(k, down); }
// Adds a gamepad when none is current, so a case can use the pad without setting it up; the key
// helper above relies on a keyboard already being present.
Gamepad& Pad() { return Gamepad::current() ? *Gamepad::current() : InputSystem::AddDevice<Gamepad>(); }

// The last argument turns each case's name into part of the test name, so names must be unique and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DialogChooserPressTest,
    ::testing::Values(
        PressCase{"Digit1", [] { Key(engine::Key::Digit1, true); }, [] { Key(engine::Key::Digit1, false); }, 0, true},
        PressCase{"Digit2", [] { Key(engine::Key::Digit2, true); }, [] { Key(engine::Key::Digit2, false); }, 1, true},
        PressCase{"EnterTakesTheSelected", [] { Key(engine::Key::Enter, true); }, [] { Key(engine::Key::Enter, false); }, 0, true},
        PressCase{"RightArrowSelects", [] { Key(engine::Key::RightArrow, true); }, [] { Key(engine::Key::RightArrow, false); }, 1, false},
        PressCase{"DSelects", [] { Key(engine::Key::D, true); }, [] { Key(engine::Key::D, false); }, 1, false},
        PressCase{"SouthButtonTakesTheSelected", [] { Pad().QueueButton(GamepadButton::South, true); },
                  [] { Pad().QueueButton(GamepadButton::South, false); }, 0, true},
        PressCase{"StickRightSelects", [] { Pad().QueueStick(GamepadStick::Left, {1, 0}); },
                  [] { Pad().QueueStick(GamepadStick::Left, {0, 0}); }, 1, false}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return info.param.name; });

TEST_F(DialogChooserTest, SelectingTheSecondAnswerAndPressingSouthTakesIt) {
    AddButtons();
    ShowFirstStep();
    Pad().QueueStick(GamepadStick::Left, {1, 0});
    Step();
    Step();  // held: one push moves once
    // The slight push left comes in the same frame as the press and must not move the selection
    // back: answer 1 is taken, as the anger at the end shows.
    Pad().QueueStick(GamepadStick::Left, {-0.2f, 0});
    Pad().QueueButton(GamepadButton::South, true);
    Step();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(clicks, 1);
    PlayOut();
    EXPECT_EQ(trixy->events, std::vector<std::string>{"BeAngry"});
}

TEST_F(DialogChooserTest, TheKeyThatSkipsTheGreetingsLastLineDoesNotAlsoAnswer) {
    AddButtons();
    system->gameObject()->AddComponent<DialogSkip>();
    // A chooser made after the skip control runs after it in a frame, as the worst case is.
    DialogChooser* later = GameObject::Create("LaterConversation")->AddComponent<DialogChooser>();
    later->variant1 = chooser->variant1;
    later->variant2 = chooser->variant2;
    later->dialogPanel = chooser->dialogPanel;
    later->dialogPairs = chooser->dialogPairs;
    // Both choosers share the same labels and panel, so the first one goes and a frame passes
    // before the conversation opens; otherwise two would react to one key.
    Object::Destroy(chooser);
    chooser = later;
    Step();
    chooser->ShowDialog(-1);
    // Waits until the greeting's line is on screen, so that Enter has something to skip.
    ASSERT_TRUE(StepUntil([&] { return system->isPhraseShowing(); }));
    // Enter skips the greeting's only line; the answers come up in that same frame.
    Key(engine::Key::Enter, true);
    Step();
    Key(engine::Key::Enter, false);
    ASSERT_TRUE(StepUntil([&] { return panel->activeSelf(); }, 5));
    // One more frame after the answers show gives a late reaction to the earlier Enter the chance
    // to appear before the checks.
    Step();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(clicks, 0);
    // The next press answers.
    Key(engine::Key::Enter, true);
    // Enter was released in between, so this counts as a new press and takes the answer selected
    // at the start.
    Step();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(clicks, 1);
}

TEST_F(DialogChooserTest, KeysDoNothingWhileNoAnswersShow) {
    AddButtons();
    Key(engine::Key::Digit1, true);
    Step();
    Key(engine::Key::Digit1, false);
    Step();
    EXPECT_EQ(clicks, 0);
    // The click count covers the buttons and the empty queue covers the chooser, so an answer
    // taken without a click would be noticed too.
    EXPECT_EQ(system->queuedCount(), 0);
}

}  // namespace
