// The finale's script on the shipped scene 15, driven through its own operations: the dance's
// turns last their clips, a dancer's line never leaves the player's view on screen, the meteor
// and the end screen follow on their timings, and the end of the game is stored once.
#include <cmath>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "characters/DanceCharacter.h"
#include "characters/FigureRig.h"
#include "characters/InspectorController.h"
#include "core/SaveManager.h"
#include "dialog/DialogSystem.h"
#include "input/PlayerInputTuner.h"
#include "input/ProxyPlayerInputHandler.h"
#include "interaction/PlayerController.h"
#include "levels/C3_Level5.h"
#include "levels/EndScreen.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"

using namespace engine;

namespace {

using test::LoggedErrors;
using Stage = C3_Level5::Stage;

constexpr float kFrame = 1.0f / 60.0f;

class C3_Level5Test : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);
        SaveManager::SetCurrentLevelNumber(15);
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(15, &error)) << error;
        Step(2);
        level = Object::FindObjectOfType<C3_Level5>();
        ASSERT_NE(level, nullptr);
        dialogs = DialogSystem::Instance();
        ASSERT_NE(dialogs, nullptr);
    }

    // Runs frames until `done` holds; the seconds it took, or -1.
    float RunUntil(const std::function<bool()>& done, float timeoutSeconds) {
        float start = Time::time();
        for (float t = 0; t < timeoutSeconds; t += kFrame) {
            if (done()) return Time::time() - start;
            Step();
        }
        return -1.0f;
    }
    // Every line of the playing dialog cut short, as a player's skip does.
    void SkipDialog() {
        RunUntil([this] { return dialogs->isPhraseShowing(); }, 2.0f);
        while (dialogs->isPlaying()) {
            dialogs->SkipCurrentPhrase();
            Step();
        }
    }
    void ReachDance() {
        level->StartDanceBattle();
        Step();
        SkipDialog();
        ASSERT_EQ(level->stage(), Stage::Dance);
    }
    bool InputLocked() const {
        auto* tuner = Object::FindObjectOfType<Vesk::Input::PlayerInput::PlayerInputTuner>();
        return tuner && tuner->proxyPlayerInputHandler() && tuner->proxyPlayerInputHandler()->isLockInput();
    }

    C3_Level5* level = nullptr;
    DialogSystem* dialogs = nullptr;
};

// Clips of any lengths: each turn waits its own clip, and the dance lasts their sum.
struct DanceCase {
    const char* name;
    float seconds[6];  // Hector 1, Jack, Hector 2, Gerald, Hector 3, Trixy
};
const DanceCase kDances[] = {
    {"EvenTurns", {2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f}},
    {"UnevenTurns", {1.0f, 3.5f, 0.5f, 2.25f, 4.0f, 1.5f}},
    {"AnEmptyClipIsAnInstantTurn", {1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
};

class C3_Level5DanceTest : public C3_Level5Test, public ::testing::WithParamInterface<DanceCase> {};

TEST_P(C3_Level5DanceTest, TheDanceLastsTheSumOfItsSixClips) {
    const DanceCase& c = GetParam();
    Ref<AudioClip>* clips[] = {&level->clipHector1, &level->clipJack, &level->clipHector2,
                               &level->clipGerald, &level->clipHector3, &level->clipTrixy};
    float sum = 0.0f;
    for (int i = 0; i < 6; ++i) {
        int samples = static_cast<int>(c.seconds[i] * 22050.0f);
        *clips[i] = samples > 0 ? AudioClip::CreateTone("turn" + std::to_string(i), 440.0f, c.seconds[i])
                                : AudioClip::Create("turn" + std::to_string(i), 0, 1, 22050);
        sum += (*clips[i])->length();
    }
    ASSERT_NO_FATAL_FAILURE(ReachDance());
    float danced = RunUntil([this] { return level->stage() != Stage::Dance; }, sum + 5.0f);
    EXPECT_NEAR(danced, sum, 7.0f * kFrame);
    EXPECT_EQ(level->stage(), Stage::End);
    EXPECT_FALSE(level->source->isPlaying()) << "the music stops for the end lines";
    EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Clips, C3_Level5DanceTest, ::testing::ValuesIn(kDances),
                         [](const auto& info) { return std::string(info.param.name); });

// Each turn's dancer dances a dance of its own, the one its tune is written for, from the tune's
// first beat; the others stand idle meanwhile.
struct TurnDance {
    const char* dancer;  // "boss", "jack", "gerald", "trixy"
    const char* state;
    FigurePose pose;
};
const TurnDance kTurnDances[] = {
    {"boss", "Tango", FigurePose::Tango},   {"jack", "Pop", FigurePose::Pop},     {"boss", "Swing", FigurePose::Swing},
    {"gerald", "Twist", FigurePose::Twist}, {"boss", "March", FigurePose::March}, {"trixy", "Disco", FigurePose::Disco},
};

TEST_F(C3_Level5Test, EachTurnDancesItsDancersOwnDanceOnTheBeatOfItsTune) {
    auto animatorOf = [this](const std::string& who) -> Animator* {
        if (who == "boss") return level->inspectorController->humanAnimator.get();
        if (who == "jack") return level->playerController->animator.get();
        DanceCharacter* friendly = who == "gerald" ? level->character1.get() : level->character2.get();
        return friendly ? friendly->GetComponent<Animator>() : nullptr;
    };
    const char* const dancers[] = {"boss", "jack", "gerald", "trixy"};
    for (const char* who : dancers) ASSERT_NE(animatorOf(who), nullptr) << who;
    ASSERT_NO_FATAL_FAILURE(ReachDance());
    for (int turn = 0; turn < 6; ++turn) {
        const TurnDance& want = kTurnDances[turn];
        SCOPED_TRACE(std::string("turn ") + std::to_string(turn) + " " + want.state);
        ASSERT_GE(RunUntil([this, turn] { return level->currentTurn() == turn; }, 30.0f), 0.0f);
        // A few beats into the tune.
        RunUntil([] { return false; }, 1.5f);
        Animator* animator = animatorOf(want.dancer);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(want.state));
        auto* rig = animator->GetComponent<FigureRig>();
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->CurrentPose(), want.pose);
        for (const char* other : dancers)
            if (std::string(other) != want.dancer) {
                FigureRig* otherRig = animatorOf(other)->GetComponent<FigureRig>();
                EXPECT_EQ(otherRig->CurrentPose(), FigurePose::Idle) << other << " dances out of turn";
            }
        // The tune is whole beats at the dance's tempo, and the dance counts its beats from the
        // tune's start.
        const float beat = 60.0f / FigureRig::DanceTempo(want.pose);
        const float beats = level->source->clip->length() / beat;
        EXPECT_NEAR(beats, std::round(beats), 0.01f);
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_NEAR(info.normalizedTime * info.length, level->source->time(), 0.1f * beat);
    }
    ASSERT_GE(RunUntil([this] { return level->stage() != Stage::Dance; }, 30.0f), 0.0f);
    for (const char* who : dancers) EXPECT_EQ(animatorOf(who)->GetComponent<FigureRig>()->CurrentPose(), FigurePose::Idle) << who;
    EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
}

TEST_F(C3_Level5Test, ADancersLineEndingMidTurnLeavesTheTurnsCameraAndTheLockedControls) {
    ASSERT_NO_FATAL_FAILURE(ReachDance());
    // Into Jack's turn, his line spoken and over.
    ASSERT_GE(RunUntil([this] { return level->currentTurn() == 1 && dialogs->isPhraseShowing(); }, 20.0f), 0.0f);
    while (dialogs->isPlaying()) {
        dialogs->SkipCurrentPhrase();
        Step();
    }
    Step();
    ASSERT_EQ(level->currentTurn(), 1);
    EXPECT_FALSE(level->camMain->gameObject()->activeSelf());
    EXPECT_TRUE(level->camJack->gameObject()->activeSelf());
    EXPECT_TRUE(level->playerController->characterObject->activeSelf());
    EXPECT_TRUE(InputLocked());
    // Gerald's turn draws over the Inspector's camera, which stays on.
    ASSERT_GE(RunUntil([this] { return level->currentTurn() == 3; }, 20.0f), 0.0f);
    RunUntil([this] { return !dialogs->isPlaying(); }, 10.0f);
    EXPECT_TRUE(level->camHector->gameObject()->activeSelf());
    EXPECT_TRUE(level->camGerald->gameObject()->activeSelf());
    EXPECT_GT(level->camGerald->depth, level->camHector->depth);
    EXPECT_FALSE(level->camMain->gameObject()->activeSelf());
}

TEST_F(C3_Level5Test, TheMeteorFallsThreeSecondsAfterTheMonsterAndTheEndScreenFollowsTheBlast) {
    ASSERT_NO_FATAL_FAILURE(ReachDance());
    ASSERT_GE(RunUntil([this] { return level->stage() == Stage::End; }, 60.0f), 0.0f);
    Step();
    SkipDialog();
    ASSERT_EQ(level->stage(), Stage::Monster);
    auto* boss = Object::FindObjectOfType<InspectorController>();
    EXPECT_TRUE(boss->head->activeSelf());
    EXPECT_TRUE(InputLocked()) << "the player watches, he does not walk";

    EXPECT_NEAR(RunUntil([this] { return level->stage() == Stage::Meteor; }, 5.0f), C3_Level5::MonsterToMeteor, 2.0f * kFrame);
    EXPECT_TRUE(level->meteor->gameObject()->activeSelf());
    EXPECT_TRUE(level->camMeteor->gameObject()->activeSelf());
    EXPECT_FALSE(level->camMain->gameObject()->activeSelf());
    EXPECT_TRUE(level->environment->activeSelf());
    float blast = RunUntil([this] { return level->explosion->activeSelf(); }, 5.0f);
    EXPECT_NEAR(blast, C3_Level5::MeteorToBlast, 2.0f * kFrame);
    EXPECT_FALSE(level->environment->activeSelf());
    auto* end = Object::FindObjectOfType<EndScreen>();
    EXPECT_FALSE(end->isShown());
    float shown = RunUntil([end] { return end->isShown(); }, 6.0f);
    EXPECT_NEAR(shown, C3_Level5::BlastToEnd, 3.0f * kFrame);
    EXPECT_EQ(level->stage(), Stage::Over);
    // The rock reached its mark; the music faded out; the input is gone for good.
    EXPECT_LT(Vector3::Distance(level->meteor->position(), level->meteorTarget->position()), 0.01f);
    EXPECT_NEAR(level->source->volume, 0.0f, 0.01f);
    EXPECT_EQ(Object::FindObjectOfType<Vesk::Input::PlayerInput::PlayerInputTuner>(), nullptr);
    EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
}

TEST_F(C3_Level5Test, ASecondTriggerOrMeteorCallChangesNothing) {
    level->StartDanceBattle();
    Step();
    EXPECT_EQ(dialogs->queuedCount(), 1u);
    level->StartDanceBattle();
    Step();
    EXPECT_EQ(dialogs->queuedCount(), 1u) << "the hello lines once";
    EXPECT_EQ(level->stage(), Stage::Hello);

    // The meteor called from outside starts the fall once.
    level->DoMeteor();
    Step();
    float fallStart = Time::time();
    StepSeconds(1.0f);
    level->DoMeteor();
    float blast = RunUntil([this] { return level->explosion->activeSelf(); }, 5.0f);
    EXPECT_NEAR(Time::time() - fallStart, C3_Level5::MeteorToBlast, 3.0f * kFrame) << blast;
}

// The end of the game is stored when the end lines are over, whatever the chapters held before;
// the other chapters' flags are the ones their bosses set.
struct StoreCase {
    const char* name;
    bool chapter1, chapter2;
};
const StoreCase kStores[] = {
    {"AfterTheWholeGame", true, true},
    {"ASingleChapterBuildsRun", false, false},
};

class C3_Level5StoreTest : public C3_Level5Test, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(C3_Level5StoreTest, TheEndLinesStoreTheGamesEnd) {
    const StoreCase& c = GetParam();
    SaveManager::SetIsChapter1Done(c.chapter1);
    SaveManager::SetIsChapter2Done(c.chapter2);
    ASSERT_NO_FATAL_FAILURE(ReachDance());
    ASSERT_GE(RunUntil([this] { return level->stage() == Stage::End; }, 60.0f), 0.0f);
    // Through the dance and the end lines, nothing is stored yet.
    EXPECT_EQ(SaveManager::currentLevelNumber(), 15);
    EXPECT_FALSE(SaveManager::isChapter3Done());
    Step();
    SkipDialog();
    ASSERT_EQ(level->stage(), Stage::Monster);
    EXPECT_EQ(SaveManager::currentLevelNumber(), 0);
    EXPECT_TRUE(SaveManager::isChapter3Done());
    EXPECT_EQ(SaveManager::isChapter1Done(), c.chapter1);
    EXPECT_EQ(SaveManager::isChapter2Done(), c.chapter2);
}

INSTANTIATE_TEST_SUITE_P(Stores, C3_Level5StoreTest, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
