// Level 15, the finale, played as a player plays it: from the menu's chapter 3 button the bot
// walks onto the last station's dance floor, skips the hello lines with the device in hand,
// watches the six dance turns (the Inspector three times, Jack, Gerald and Trixy), skips the end
// lines, sees the Inspector turn into the monster and the meteor fall, leaves the end screen and
// finds every chapter done and open in the menu.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "LevelBot.h"
#include "SceneFiles.h"
#include "characters/DanceCharacter.h"
#include "characters/FigureRig.h"
#include "characters/InspectorController.h"
#include "core/SaveManager.h"
#include "dialog/DialogSequence.h"
#include "dialog/DialogSystem.h"
#include "interaction/PlayerController.h"
#include "levels/C3_Level5.h"
#include "levels/EndScreen.h"
#include "platform/animation/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Touchscreen.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/runner/UiPointer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

using test::LoggedErrors;
using Stage = C3_Level5::Stage;

constexpr float kFrame = 1.0f / 60.0f;

int ActiveScene() { return SceneManager::GetActiveScene().buildIndex; }

std::string LabelText(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go && go->GetComponent<Text>() ? go->GetComponent<Text>()->text : std::string("<no ") + name + ">";
}

// The camera whose picture is on screen: the enabled one drawn last.
std::string DrawingCamera() {
    Camera* top = nullptr;
    for (Camera* c : Camera::allCameras())
        if (!top || c->depth > top->depth) top = c;
    if (!top) return "<none>";
    return top->GetComponentInParent<PlayerController>() ? "player" : top->gameObject()->name();
}

std::string StateOf(Animator* animator) {
    if (!animator) return "<no animator>";
    for (const char* s : {"Idle", "Dance", "Tango", "Swing", "March", "Pop", "Twist", "Disco", "Run", "Attack", "Walk",
                          "Float"})
        if (animator->GetCurrentAnimatorStateInfo(0).IsName(s)) return s;
    return "<other>";
}

// What each turn shows near its end: the camera on screen and the dancer's own dance.
struct TurnLook {
    std::string camera;
    std::string dancer;  // "boss", "jack", or the friend's object name
    std::string state;
    std::string clip;
    FigurePose pose = FigurePose::Idle;
};
const TurnLook kTurns[] = {
    {"CamHector", "boss", "Tango", "Audio/C3L5/Hector1", FigurePose::Tango},
    {"CamJack", "jack", "Pop", "Audio/C3L5/Jack", FigurePose::Pop},
    {"CamHector", "boss", "Swing", "Audio/C3L5/Hector2", FigurePose::Swing},
    {"CamGerald", "Gerald", "Twist", "Audio/C3L5/Gerald", FigurePose::Twist},
    {"CamHector", "boss", "March", "Audio/C3L5/Hector3", FigurePose::March},
    {"CamTrixy", "Trixy", "Disco", "Audio/C3L5/Trixy", FigurePose::Disco},
};

enum class Kind { KeyboardMouse, Gamepad, Touch };

class Level15Test : public test::EngineTest {
protected:
    // From the menu, as a player who has beaten chapters 1 and 2 and reached the last station.
    void Load(int seed, Kind kind) {
        _kind = kind;
        Random::InitState(seed);
        test::UseShippedScene(0, "00_Menu.json");
        if (kind == Kind::Touch) {
            InputSystem::AddDevice<Touchscreen>();
            Application::SetIsMobilePlatform(true);
        }
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", kind == Kind::KeyboardMouse ? 1 : kind == Kind::Gamepad ? 2 : 0);
        SaveManager::SetIsChapter1Done(true);
        SaveManager::SetIsChapter2Done(true);
        SaveManager::SetCurrentLevelNumber(15);
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(0, &error)) << error;
        Step();
        ASSERT_EQ(LabelText("Chapter3Label"), "CHAPTER 3 : CONTINUE");
        ASSERT_TRUE(bot.ClickUi("Chapter3Button"));
        ASSERT_TRUE(bot.WaitUntil([] { return ActiveScene() == 15; }, 3.0f));
        if (kind == Kind::Gamepad) bot.Use(test::LevelBot::Device::Gamepad);
        if (kind == Kind::Touch) bot.Use(test::LevelBot::Device::Touch);
        Wait(1.0f);
    }

    C3_Level5* Level() const { return Object::FindObjectOfType<C3_Level5>(); }
    InspectorController* Boss() const { return Object::FindObjectOfType<InspectorController>(true); }

    Animator* DancerAnimator(const std::string& who) const {
        if (who == "boss") return Boss() ? Boss()->humanAnimator.get() : nullptr;
        if (who == "jack") {
            auto* player = Object::FindObjectOfType<PlayerController>();
            return player ? player->animator.get() : nullptr;
        }
        GameObject* go = GameObject::Find(who);
        return go ? go->GetComponent<Animator>() : nullptr;
    }

    // One frame; the turns' starts and their looks near their ends are noted.
    void Frame() {
        Step();
        if (DialogSystem* dialogs = DialogSystem::Instance())
            if (dialogs->isPlaying() && dialogs->currentSequence())
                played.insert(std::string(EnumName(dialogs->currentSequence()->dialogType)));
        C3_Level5* level = Level();
        if (!level) return;
        int turn = level->currentTurn();
        float now = Time::time();
        if (turn >= 0 && !turnStart.count(turn)) turnStart[turn] = now;
        if (level->stage() == Stage::End && danceEnd < 0.0f) danceEnd = now;
        if (turn >= 0 && level->source && level->source->clip) {
            float left = level->source->clip->length() - (now - turnStart[turn]);
            if (left < 0.25f && left > 0.0f) {
                const TurnLook& want = kTurns[turn];
                auto* player = Object::FindObjectOfType<PlayerController>();
                Animator* animator = DancerAnimator(want.dancer);
                FigureRig* rig = animator ? animator->GetComponent<FigureRig>() : nullptr;
                seen[turn] = {DrawingCamera(), want.dancer, StateOf(animator), level->source->clip->name(),
                              rig ? rig->CurrentPose() : FigurePose::Idle};
                bodyShown[turn] = player && player->characterObject && player->characterObject->activeSelf();
            }
        }
    }
    void Wait(float seconds) { bot.WaitUntil([] { return false; }, seconds); }

    // The skip a player of this kind uses on a spoken line: Enter (or a click on the subtitle),
    // the gamepad's north button, a tap on the subtitle.
    void SkipLine() {
        if (_kind == Kind::KeyboardMouse) {
            Keyboard::current()->QueueKey(Key::Enter, true);
            Frame();
            Keyboard::current()->QueueKey(Key::Enter, false);
        } else if (_kind == Kind::Gamepad) {
            Gamepad::current()->QueueButton(GamepadButton::North, true);
            Frame();
            Gamepad::current()->QueueButton(GamepadButton::North, false);
        } else {
            Vector2 at;
            std::string error;
            ASSERT_TRUE(UiPointer::CentreOf("Subtitle", at, error)) << error;
            UiPointer::Finger(*Touchscreen::current(), 4, TouchPhase::Began, at);
            Frame();
            UiPointer::Finger(*Touchscreen::current(), 4, TouchPhase::Ended, at);
        }
        Frame();
    }

    // Skips every line of the dialog playing until it is over (or `done` holds).
    void SkipDialogUntil(const std::function<bool()>& done, float timeoutSeconds) {
        for (float t = 0; t < timeoutSeconds && !done(); t += kFrame) {
            DialogSystem* dialogs = DialogSystem::Instance();
            if (dialogs && dialogs->isPhraseShowing()) {
                SkipLine();
                ++skips;
            } else {
                Frame();
            }
        }
    }

    // Leaves the end screen the way this kind of player does.
    void LeaveEndScreen(bool clickMenu) {
        if (clickMenu) {
            ASSERT_TRUE(bot.ClickUi("EndMenuButton"));
        } else if (_kind == Kind::KeyboardMouse) {
            Keyboard::current()->QueueKey(Key::Enter, true);
            Frame();
            Keyboard::current()->QueueKey(Key::Enter, false);
        } else if (_kind == Kind::Gamepad) {
            Gamepad::current()->QueueButton(GamepadButton::South, true);
            Frame();
            Gamepad::current()->QueueButton(GamepadButton::South, false);
        } else {
            UiPointer::Finger(*Touchscreen::current(), 5, TouchPhase::Began, {300, 300});
            Frame();
            UiPointer::Finger(*Touchscreen::current(), 5, TouchPhase::Ended, {300, 300});
        }
        Frame();
    }

    // The whole finale; `skipDanceLines` also skips the dancers' lines over their tunes.
    void PlayThrough(bool skipDanceLines, bool clickMenu) {
        EXPECT_EQ(SaveManager::currentLevelNumber(), 15);
        EXPECT_FALSE(GameObject::Find("Meteor")) << "the meteor waits in the sky, unseen";

        // Onto the dance floor: the trigger starts the hello lines through their camera.
        ASSERT_TRUE(bot.WalkTo({0, 0, 12.0f}, 0.4f, 15.0f, [] { return DialogSystem::Instance()->isPlaying(); }));
        ASSERT_EQ(Level()->stage(), Stage::Hello);
        Wait(0.5f);
        EXPECT_EQ(DrawingCamera(), "DialogCamera");
        Vector3 spot = GameObject::Find("DanceSpot")->transform()->position();
        EXPECT_NEAR(bot.Feet().x, spot.x, 0.4f);
        EXPECT_NEAR(bot.Feet().z, spot.z, 0.4f);
        SkipDialogUntil([this] { return Level()->stage() == Stage::Dance; }, 90.0f);
        ASSERT_EQ(Level()->stage(), Stage::Dance);
        EXPECT_TRUE(played.count("C3_Level5_Hello"));

        // The dance: a player pressing forward all along stays where the dance put him.
        Vector3 before = bot.Feet();
        if (_kind == Kind::KeyboardMouse) bot.Hold(Key::W, true);
        for (float t = 0; t < 80.0f && Level()->stage() == Stage::Dance; t += kFrame) {
            DialogSystem* dialogs = DialogSystem::Instance();
            if (skipDanceLines && dialogs->isPhraseShowing()) SkipLine();
            else Frame();
        }
        if (_kind == Kind::KeyboardMouse) bot.Hold(Key::W, false);
        ASSERT_EQ(Level()->stage(), Stage::End);
        EXPECT_LT(Vector3::Distance(bot.Feet(), before), 0.05f);

        // Each turn lasted its tune, and showed its dancer through its camera.
        float sum = 0.0f;
        C3_Level5* level = Level();
        AudioClip* clips[] = {level->clipHector1.get(), level->clipJack.get(), level->clipHector2.get(),
                              level->clipGerald.get(), level->clipHector3.get(), level->clipTrixy.get()};
        for (int turn = 0; turn < 6; ++turn) {
            SCOPED_TRACE("turn " + std::to_string(turn));
            ASSERT_TRUE(turnStart.count(turn));
            float end = turn < 5 ? turnStart[turn + 1] : danceEnd;
            EXPECT_NEAR(end - turnStart[turn], clips[turn]->length(), 2.5f * kFrame);
            sum += clips[turn]->length();
            const TurnLook& want = kTurns[turn];
            EXPECT_EQ(seen[turn].camera, want.camera);
            EXPECT_EQ(seen[turn].state, want.state);
            EXPECT_EQ(seen[turn].pose, want.pose) << "the rig shows the dancer's own dance";
            EXPECT_EQ(seen[turn].clip, want.clip);
            EXPECT_TRUE(bodyShown[turn]) << "Jack stands on the floor with the others";
            EXPECT_TRUE(played.count(std::string(EnumName(level->TurnLine(turn)))));
        }
        EXPECT_NEAR(danceEnd - turnStart[0], sum, 6.0f * kFrame);

        // The end lines, then the monster to the battle music.
        SkipDialogUntil([this] { return Level()->stage() == Stage::Monster; }, 60.0f);
        ASSERT_EQ(Level()->stage(), Stage::Monster);
        EXPECT_TRUE(played.count("C3_Level5_End"));
        float monsterAt = Time::time();
        EXPECT_TRUE(Boss()->head->activeSelf());
        EXPECT_FALSE(Boss()->bodyFull->activeSelf());
        EXPECT_EQ(Level()->source->clip->name(), "Audio/C3L5/Battle");
        EXPECT_TRUE(Level()->source->isPlaying());
        // The game's end is stored: every chapter done, nothing left to continue.
        EXPECT_EQ(SaveManager::currentLevelNumber(), 0);
        EXPECT_TRUE(SaveManager::isChapter1Done());
        EXPECT_TRUE(SaveManager::isChapter2Done());
        EXPECT_TRUE(SaveManager::isChapter3Done());

        // The meteor falls seen from outside, the blast takes the station, the end screen comes.
        ASSERT_TRUE(bot.WaitUntil([] { return GameObject::Find("Meteor") != nullptr; }, 4.0f));
        EXPECT_NEAR(Time::time() - monsterAt, C3_Level5::MonsterToMeteor, 2.0f * kFrame);
        EXPECT_EQ(DrawingCamera(), "CamMeteor");
        ASSERT_TRUE(bot.WaitUntil([] { return GameObject::Find("MeteorBlast") != nullptr; }, 3.0f));
        EXPECT_NEAR(Time::time() - monsterAt, C3_Level5::MonsterToMeteor + C3_Level5::MeteorToBlast, 3.0f * kFrame);
        EXPECT_EQ(GameObject::Find("Station"), nullptr);
        EXPECT_NE(GameObject::Find("Ground"), nullptr);
        auto* end = Object::FindObjectOfType<EndScreen>();
        ASSERT_NE(end, nullptr);
        ASSERT_TRUE(bot.WaitUntil([end] { return end->isShown(); }, 5.0f));
        EXPECT_NEAR(Time::time() - monsterAt, C3_Level5::MonsterToMeteor + C3_Level5::MeteorToBlast + C3_Level5::BlastToEnd,
                    4.0f * kFrame);
        EXPECT_EQ(Level()->stage(), Stage::Over);
        EXPECT_EQ(LabelText("EndTitle"), "THE END");
        Vector3 meteor = GameObject::Find("Meteor")->transform()->position();
        EXPECT_LT(Vector3::Distance(meteor, GameObject::Find("MeteorTarget")->transform()->position()), 0.01f);

        // Back to the menu: every chapter open, each one starting afresh.
        Wait(1.2f);
        LeaveEndScreen(clickMenu);
        ASSERT_TRUE(bot.WaitUntil([] { return ActiveScene() == 0; }, 3.0f));
        Wait(0.5f);
        for (int chapter = 1; chapter <= 3; ++chapter) {
            std::string name = "Chapter" + std::to_string(chapter);
            EXPECT_EQ(LabelText((name + "Label").c_str()), "CHAPTER " + std::to_string(chapter) + " : NEW GAME");
            GameObject* button = GameObject::Find(name + "Button");
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->GetComponent<Button>()->interactable) << name;
        }
        EXPECT_EQ(SaveManager::currentLevelNumber(), 0);
        EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
    }

    std::set<std::string> played;
    std::map<int, float> turnStart;
    std::map<int, TurnLook> seen;
    std::map<int, bool> bodyShown;
    float danceEnd = -1.0f;
    int skips = 0;
    Kind _kind = Kind::KeyboardMouse;
    test::LevelBot bot{[this] { Frame(); }};
};

class Level15SeedTest : public Level15Test, public ::testing::WithParamInterface<int> {};

TEST_P(Level15SeedTest, TheBotDancesTheFinaleToTheMeteorAndFindsEveryChapterDoneInTheMenu) {
    ASSERT_NO_FATAL_FAILURE(Load(GetParam(), Kind::KeyboardMouse));
    // One seed listens to every dancer's line; one leaves the end screen with its MENU button.
    ASSERT_NO_FATAL_FAILURE(PlayThrough(GetParam() != 3, GetParam() == 6));
    EXPECT_GT(skips, 0);
    // The finished game is replayable: chapter 3 starts at its first level.
    ASSERT_TRUE(bot.ClickUi("Chapter3Button"));
    ASSERT_TRUE(bot.WaitUntil([] { return ActiveScene() == 11; }, 3.0f));
    EXPECT_EQ(SaveManager::currentLevelNumber(), 11);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level15SeedTest, ::testing::Values(3, 6, 9),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

TEST_F(Level15Test, APlayerWithAGamepadDancesTheFinaleAndReplaysChapterOne) {
    ASSERT_NO_FATAL_FAILURE(Load(4, Kind::Gamepad));
    ASSERT_NO_FATAL_FAILURE(PlayThrough(true, false));
    ASSERT_TRUE(bot.ClickUi("Chapter1Button"));
    ASSERT_TRUE(bot.WaitUntil([] { return ActiveScene() == 1; }, 3.0f));
    EXPECT_EQ(SaveManager::currentLevelNumber(), 1);
}

TEST_F(Level15Test, APlayerOnATouchscreenDancesTheFinaleAndTapsBackToTheMenu) {
    ASSERT_NO_FATAL_FAILURE(Load(8, Kind::Touch));
    ASSERT_NO_FATAL_FAILURE(PlayThrough(true, false));
}

}  // namespace
