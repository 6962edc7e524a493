#include "DialogTestSupport.h"

using namespace engine;

namespace {

using test::Line;

class DialogSystemTest : public test::DialogTest {
protected:
    // Records callbacks in the order they run.
    std::function<void()> Record(const std::string& name) {
        return [this, name] { calls.push_back(name); };
    }
    std::vector<std::string> calls;
    // `type`, with any loaded sequence of it dropped: a type without an asset.
    DialogType WithoutAsset(DialogType type) {
        std::erase_if(system->dialogSequences(),
                      [type](const engine::Ref<DialogSequence>& s) { return s && s->dialogType == type; });
        return type;
    }
};

TEST_F(DialogSystemTest, TwoSequencesAskedInOneFramePlayOneAfterTheOther) {
    AddAsset(DialogType::C2_Level4_1, {{"first", 0.3f}});
    AddAsset(DialogType::C2_Level4_2, {{"second", 0.3f}});
    system->AddSequence(DialogType::C2_Level4_1, Record("first"));
    system->AddSequence(DialogType::C2_Level4_2, Record("second"));
    EXPECT_EQ(system->queuedCount(), 2u);
    EXPECT_FALSE(system->isPlaying());  // starts on the next frame

    ASSERT_TRUE(StepUntil([&] { return Subtitle() == "<b>JACK</b>: first"; }));
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->queuedCount(), 1u);  // the second waits for the next frame
    Step();
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->currentSequence()->dialogType, DialogType::C2_Level4_2);

    ASSERT_TRUE(StepUntil([&] { return Subtitle() == "<b>JACK</b>: second"; }));
    EXPECT_EQ(calls, std::vector<std::string>{"first"});  // not before the second one ends
    ASSERT_TRUE(StepUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(system->queuedCount(), 0u);
}

TEST_F(DialogSystemTest, EachPhraseWaitsItsDelayThenLastsItsClipsLength) {
    AddAsset(DialogType::C2_Level4_1, {{"one", 0.5f, false, 0.0f}, {"two", 0.5f, false, 1.0f}});
    system->AddSequence(DialogType::C2_Level4_1);
    Step(2);
    EXPECT_EQ(Subtitle(), "<b>JACK</b>: one");
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(voice->clip.get(), system->currentSequence()->phrases[0].audioClip.get());
    StepSeconds(0.6f);
    EXPECT_EQ(Subtitle(), "");  // cleared at the end of the line, then the pause
    EXPECT_EQ(system->currentDialogIndex(), 1);
    StepSeconds(0.8f);
    EXPECT_EQ(Subtitle(), "");
    StepSeconds(0.3f);
    EXPECT_EQ(Subtitle(), "<b>JACK</b>: two");
}

TEST_F(DialogSystemTest, SubtitleShowsTheSpeakerInBoldCapitalsAndAnEmptyLineShowsNothing) {
    struct Case {
        DialogCharacter character;
        std::string line;
        std::string shown;
    };
    const Case cases[] = {
        {DialogCharacter::Jack, "Hello.", "<b>JACK</b>: Hello."},
        {DialogCharacter::Gerald, "Hi", "<b>GERALD</b>: Hi"},
        {DialogCharacter::Hector, "Hm", "<b>HECTOR</b>: Hm"},
        {DialogCharacter::Trixie, "Yes", "<b>TRIXIE</b>: Yes"},
        {DialogCharacter::System_Message, "Press the button", "<b>SYSTEM_MESSAGE</b>: Press the button"},
        {DialogCharacter::Gerald, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        system->dialogSequences().clear();
        AddAsset(DialogType::C2_Level4_3, {{c.line, 0.2f, false, 0.0f, c.character}});
        subtitle->text = "stale";
        system->AddSequence(DialogType::C2_Level4_3);
        Step(2);
        ASSERT_TRUE(system->isPlaying());
        EXPECT_EQ(Subtitle(), c.shown);
        ASSERT_TRUE(StepUntil([&] { return !system->isPlaying(); }));
    }
}

TEST_F(DialogSystemTest, BlockInputLocksTheControlsForItsPhraseOnly) {
    AddAsset(DialogType::C2_Level4_1, {{"locked", 0.3f, true}, {"free", 0.3f, false}});
    system->AddSequence(DialogType::C2_Level4_1);
    Step(2);
    EXPECT_FALSE(ControlsOn());
    ASSERT_TRUE(StepUntil([&] { return Subtitle() == "<b>JACK</b>: free"; }));
    EXPECT_TRUE(ControlsOn());  // the player may walk while this line plays
}

TEST_F(DialogSystemTest, AfterEveryDialogControlsAreOnAndTheBodyHidden) {
    // The last phrase locks the controls and a cutscene camera shows the body.
    AddAsset(DialogType::C2_Level4_1, {{"watch", 0.3f, true}});
    system->AddSequence(DialogType::C2_Level4_1, {}, cutscene);
    Step(2);
    EXPECT_FALSE(ControlsOn());
    EXPECT_TRUE(BodyVisible());
    ASSERT_TRUE(StepUntil([&] { return !system->isPlaying(); }));
    EXPECT_TRUE(ControlsOn());
    EXPECT_FALSE(BodyVisible());

    // Also when the controls were already off before a free line.
    player->SetControlsOn(false);
    body->SetActive(true);
    AddAsset(DialogType::C2_Level4_2, {{"free", 0.2f, false}});
    system->AddSequence(DialogType::C2_Level4_2);
    ASSERT_TRUE(StepUntil([&] { return system->isPlaying(); }));
    ASSERT_TRUE(StepUntil([&] { return !system->isPlaying(); }));
    EXPECT_TRUE(ControlsOn());
    EXPECT_FALSE(BodyVisible());
}

TEST_F(DialogSystemTest, CutsceneCameraReplacesThePlayerViewUntilTheEnd) {
    AddAsset(DialogType::C2_Level4_1, {{"a", 0.3f}, {"b", 0.3f}});
    system->AddSequence(DialogType::C2_Level4_1, {}, cutscene);
    Step(2);
    EXPECT_FALSE(PlayerCameraOn());
    EXPECT_TRUE(cutscene->gameObject()->activeSelf());
    EXPECT_TRUE(BodyVisible());
    ASSERT_TRUE(StepUntil([&] { return !system->isPlaying(); }));
    EXPECT_TRUE(PlayerCameraOn());
    EXPECT_FALSE(cutscene->gameObject()->activeSelf());
    EXPECT_EQ(system->currentCutsceneCamera(), nullptr);
}

TEST_F(DialogSystemTest, CameraOfAWaitingRequestTakesOverThePlayingOnesNextPhraseAndIsDroppedAtItsEnd) {
    AddAsset(DialogType::C2_Level4_1, {{"a1", 0.3f}, {"a2", 0.3f}});
    AddAsset(DialogType::C2_Level4_2, {{"b1", 0.3f}});
    system->AddSequence(DialogType::C2_Level4_1);
    Step(2);
    ASSERT_EQ(Subtitle(), "<b>JACK</b>: a1");
    system->AddSequence(DialogType::C2_Level4_2, {}, cutscene);
    Step();
    EXPECT_TRUE(PlayerCameraOn());  // the playing phrase keeps its view
    ASSERT_TRUE(StepUntil([&] { return Subtitle() == "<b>JACK</b>: a2"; }));
    EXPECT_FALSE(PlayerCameraOn());
    EXPECT_TRUE(cutscene->gameObject()->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return Subtitle() == "<b>JACK</b>: b1"; }));
    // The waiting sequence plays through the player camera.
    EXPECT_TRUE(PlayerCameraOn());
    EXPECT_FALSE(cutscene->gameObject()->activeSelf());
    EXPECT_FALSE(BodyVisible());
}

TEST_F(DialogSystemTest, CameraOfTheLaterOfTwoRequestsBeforeTheFirstStartsIsTheOneItUses) {
    AddAsset(DialogType::C2_Level4_1, {{"a", 0.2f}});
    AddAsset(DialogType::C2_Level4_2, {{"b", 0.2f}});

    // A camera with the first request, none with the second: the first plays in the player view.
    system->AddSequence(DialogType::C2_Level4_1, {}, cutscene);
    system->AddSequence(DialogType::C2_Level4_2);
    Step(2);
    EXPECT_TRUE(PlayerCameraOn());
    EXPECT_FALSE(cutscene->gameObject()->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return system->queuedCount() == 0; }));

    // None with the first, a camera with the second: the first plays through it.
    system->AddSequence(DialogType::C2_Level4_1);
    system->AddSequence(DialogType::C2_Level4_2, {}, cutscene2);
    Step(2);
    EXPECT_EQ(system->currentSequence()->dialogType, DialogType::C2_Level4_1);
    EXPECT_FALSE(PlayerCameraOn());
    EXPECT_TRUE(cutscene2->gameObject()->activeSelf());
}

TEST_F(DialogSystemTest, ACutsceneCameraReplacedMidSequenceIsSwitchedOff) {
    AddAsset(DialogType::C2_Level4_1, {{"a1", 0.3f}, {"a2", 0.3f}});
    AddAsset(DialogType::C2_Level4_2, {{"b1", 0.3f}});
    system->AddSequence(DialogType::C2_Level4_1, {}, cutscene);
    Step(2);
    ASSERT_TRUE(cutscene->gameObject()->activeSelf());
    system->AddSequence(DialogType::C2_Level4_2, {}, cutscene2);
    ASSERT_TRUE(StepUntil([&] { return Subtitle() == "<b>JACK</b>: a2"; }));
    EXPECT_FALSE(cutscene->gameObject()->activeSelf());
    EXPECT_TRUE(cutscene2->gameObject()->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return Subtitle() == "<b>JACK</b>: b1"; }));
    EXPECT_FALSE(cutscene->gameObject()->activeSelf());
    EXPECT_FALSE(cutscene2->gameObject()->activeSelf());
    EXPECT_TRUE(PlayerCameraOn());
}

TEST_F(DialogSystemTest, ForcedRequestWhilePlayingCutsItOffDropsTheQueueAndPlaysFromTheStart) {
    AddAsset(DialogType::C2_Level4_1, {{"a1", 0.5f}, {"a2", 0.5f}});
    AddAsset(DialogType::C2_Level4_2, {{"b1", 0.5f}});
    AddAsset(DialogType::C2_Level4_3, {{"c1", 0.3f}, {"c2", 0.3f}});
    system->AddSequence(DialogType::C2_Level4_1, Record("a"));
    system->AddSequence(DialogType::C2_Level4_2, Record("b"), cutscene);  // the first plays through it
    ASSERT_TRUE(StepUntil([&] { return Subtitle() == "<b>JACK</b>: a2"; }));
    ASSERT_TRUE(cutscene->gameObject()->activeSelf());

    system->AddSequence(DialogType::C2_Level4_3, Record("c"), cutscene2, true);
    // Cut off at once: line, voice and cutscene view are gone.
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(Subtitle(), "");
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_FALSE(cutscene->gameObject()->activeSelf());
    EXPECT_TRUE(PlayerCameraOn());
    EXPECT_EQ(system->queuedCount(), 1u);
    EXPECT_EQ(system->currentDialogIndex(), 0);

    Step();
    ASSERT_TRUE(system->isPlaying());
    EXPECT_EQ(system->currentSequence()->dialogType, DialogType::C2_Level4_3);
    ASSERT_TRUE(StepUntil([&] { return Subtitle() == "<b>JACK</b>: c1"; }));
    EXPECT_TRUE(cutscene2->gameObject()->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return system->queuedCount() == 0 && !system->isPlaying(); }));
    StepSeconds(1.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"c"});  // the cut and the dropped ones never call back
}

TEST_F(DialogSystemTest, ForcedRequestWhileIdleQueuesLikeAnyOther) {
    AddAsset(DialogType::C2_Level4_1, {{"a", 0.2f}});
    AddAsset(DialogType::C2_Level4_2, {{"b", 0.2f}});
    AddAsset(DialogType::C2_Level4_3, {{"c", 0.2f}});
    system->AddSequence(DialogType::C2_Level4_1, Record("a"));
    system->AddSequence(DialogType::C2_Level4_2, Record("b"));
    system->AddSequence(DialogType::C2_Level4_3, Record("c"), nullptr, true);
    EXPECT_EQ(system->queuedCount(), 3u);
    ASSERT_TRUE(StepUntil([&] { return calls.size() == 3; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(DialogSystemTest, NoneAndTypesWithoutAnAssetQueueNothing) {
    system->AddSequence(DialogType::None, Record("none"));
    system->AddSequence(WithoutAsset(DialogType::C3_Level4_End), Record("missing"));
    EXPECT_EQ(system->queuedCount(), 0u);
    StepSeconds(0.5f);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(calls.empty());
}

TEST_F(DialogSystemTest, SkippingTheLastPhraseEndsTheDialogAtOnceAndRunsTheCallback) {
    AddAsset(DialogType::C2_Level4_1, {{"only", 5.0f, true}});
    system->AddSequence(DialogType::C2_Level4_1, Record("done"), cutscene);
    Step(2);
    ASSERT_TRUE(system->isPlaying());
    system->SkipCurrentPhrase();
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->queuedCount(), 0u);
    EXPECT_EQ(Subtitle(), "");
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_TRUE(ControlsOn());
    EXPECT_FALSE(BodyVisible());
    EXPECT_TRUE(PlayerCameraOn());
    StepSeconds(6.0f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DialogSystemTest, SkippingAMiddlePhraseGoesOnWithTheNextAfterItsDelay) {
    AddAsset(DialogType::C2_Level4_1, {{"one", 5.0f}, {"two", 0.5f, false, 0.5f}});
    system->AddSequence(DialogType::C2_Level4_1, Record("done"));
    Step(2);
    system->SkipCurrentPhrase();
    EXPECT_EQ(system->currentDialogIndex(), 1);
    // The skipped line stays until the next one starts.
    EXPECT_EQ(Subtitle(), "<b>JACK</b>: one");
    EXPECT_TRUE(voice->isPlaying());
    StepSeconds(0.3f);
    EXPECT_EQ(Subtitle(), "<b>JACK</b>: one");
    StepSeconds(0.3f);
    EXPECT_EQ(Subtitle(), "<b>JACK</b>: two");
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

TEST_F(DialogSystemTest, SkipWithNothingPlayingDoesNothing) {
    AddAsset(DialogType::C2_Level4_1, {{"a", 0.2f}});
    system->SkipCurrentPhrase();
    system->AddSequence(DialogType::C2_Level4_1, Record("a"));
    system->SkipCurrentPhrase();  // queued, not yet started
    EXPECT_EQ(system->queuedCount(), 1u);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DialogSystemTest, ACallbackMayQueueTheNextSequence) {
    AddAsset(DialogType::C2_Level4_1, {{"a", 0.2f}});
    AddAsset(DialogType::C2_Level4_2, {{"b", 0.2f}});
    system->AddSequence(DialogType::C2_Level4_1, [this] {
        calls.push_back("a");
        system->AddSequence(DialogType::C2_Level4_2, Record("b"));
    });
    ASSERT_TRUE(StepUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(DialogSystemTest, AForcedRequestFromACallbackIsKeptWhenTheEndedSequenceLeaves) {
    AddAsset(DialogType::C2_Level4_1, {{"a", 0.2f}});
    AddAsset(DialogType::C2_Level4_2, {{"b", 0.2f}});
    system->AddSequence(DialogType::C2_Level4_1, [this] {
        calls.push_back("a");
        system->AddSequence(DialogType::C2_Level4_2, Record("b"), nullptr, true);
    });
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
    EXPECT_EQ(system->queuedCount(), 1u);
    ASSERT_TRUE(StepUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(DialogSystemTest, FirstPhraseTextOfATypeOrEmpty) {
    AddAsset(DialogType::C2_Level4_1, {{"Yes, I will.", 0.2f}, {"later", 0.2f}});
    AddAsset(DialogType::C2_Level4_2, {});
    EXPECT_EQ(system->GetDialogFirstPhraseText(DialogType::C2_Level4_1), "Yes, I will.");
    EXPECT_EQ(system->GetDialogFirstPhraseText(DialogType::C2_Level4_2), "");
    EXPECT_EQ(system->GetDialogFirstPhraseText(WithoutAsset(DialogType::C3_Level4_End)), "");
}

TEST_F(DialogSystemTest, PlayDialogOfAnAssetQueuesItOnTheScenesSystem) {
    DialogSequence* sequence = AddAsset(DialogType::C2_Level4_1, {{"a", 0.2f}});
    sequence->PlayDialog(Record("a"));
    EXPECT_EQ(system->queuedCount(), 1u);
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
}

TEST_F(DialogSystemTest, ASecondDialogSystemInTheSceneRemovesItself) {
    Ref<GameObject> second(GameObject::Create("Second"));
    second->AddComponent<DialogSystem>();
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(DialogSystem::Instance(), system);
}

}  // namespace
