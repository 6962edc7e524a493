#include "DialogTestSupport.h"
#include "dialog/DialogChooser.h"
#include "platform/core/Cursor.h"

using namespace engine;

namespace chooser_test {

// Stands in for the story character the conversation is with.
class TrixyCharacter : public Behaviour {
public:
    static void Methods(MethodTable<TrixyCharacter>& m) {
        m("RunAway", &TrixyCharacter::RunAway)("BeAngry", &TrixyCharacter::BeAngry);
    }
    void RunAway() { events.push_back("RunAway"); }
    void BeAngry() { events.push_back("BeAngry"); }
    std::vector<std::string> events;
};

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
        panel->SetActive(false);
        chooser = screen->AddComponent<DialogChooser>();
        chooser->variant1 = GameObject::Create("Answer1", panel->transform())->AddComponent<Text>();
        chooser->variant2 = GameObject::Create("Answer2", panel->transform())->AddComponent<Text>();
        chooser->dialogPanel = panel;
        DialogGroup first;
        first.dialogPairs = {{DialogType::C2_Level4_1, false}, {DialogType::C2_Level4_2, true}};
        DialogGroup second;
        second.dialogPairs = {{DialogType::C2_Level4_3, false}, {DialogType::C2_Level4_4, true}};
        chooser->dialogPairs = {first, second};
        Step();
    }
    void PlayOut() { ASSERT_TRUE(StepUntil([&] { return system->queuedCount() == 0 && !system->isPlaying(); })); }

    chooser_test::TrixyCharacter* trixy = nullptr;
    DialogChooser* chooser = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(DialogChooserTest, OpeningGreetsThenShowsTheFirstAnswersWithLockedControlsAndAFreeCursor) {
    Cursor::SetVisible(false);
    Cursor::SetLockState(CursorLockMode::Locked);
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
    chooser->ShowDialog(1);
    chooser->ChooseVariant(0);
    PlayOut();
    EXPECT_EQ(trixy->events, std::vector<std::string>{"RunAway"});
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
