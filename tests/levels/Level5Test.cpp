// Level 5, the Inspector's arena, played as a keyboard-and-mouse player plays it: the bot walks
// into the meeting and hears it out, then fights: it jumps each ground slam as the monster lifts
// its fists, strikes the dogs that come close, runs to every boost, and while the boss stands
// frozen swings the guitar at him, backing off before he thaws. After the victory it watches
// the end lines and the fly-off, leaves the end screen with Enter and finds chapter 2 open.
// The same fight is won with a gamepad (south button jumps, right trigger swings) and on a
// touchscreen (the JUMP button, a tap on the right half swings).
#include <set>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "SceneFiles.h"
#include "characters/Dog.h"
#include "characters/InspectorController.h"
#include "core/SaveManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/PlayerController.h"
#include "levels/CameraFallOnGameOver.h"
#include "levels/EndScreen.h"
#include "levels/Level5.h"
#include "platform/core/GameObject.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/stats/PlayerHealth.h"

using namespace engine;

namespace {

using test::LoggedErrors;
using Device = test::LevelBot::Device;

int ActiveScene() { return SceneManager::GetActiveScene().buildIndex; }

std::string LabelText(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go && go->GetComponent<Text>() ? go->GetComponent<Text>()->text : std::string("<no ") + name + ">";
}

class Level5Test : public test::EngineTest {
protected:
    // The stored input type is the one the player chose: 0 touch, 1 keyboard and mouse, 2 gamepad.
    void Load(int seed, Device device = Device::KeyboardMouse) {
        Random::InitState(seed);
        test::UseShippedScene(0, "00_Menu.json");
        if (device == Device::Touch) test::BecomePhone();
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", test::SavedInputType(device));
        SaveManager::SetCurrentLevelNumber(5);
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(5, &error)) << error;
        bot.Use(device);
        _device = device;
    }

    // Leaves the end screen the way the device in use does: Enter, the south button, a tap on
    // its MENU button.
    void LeaveEndScreen() {
        if (_device == Device::Touch) {
            ASSERT_TRUE(bot.TapUi("EndMenuButton"));
        } else if (_device == Device::Gamepad) {
            Gamepad::current()->QueueButton(GamepadButton::South, true);
            Frame();
            Gamepad::current()->QueueButton(GamepadButton::South, false);
        } else {
            Keyboard::current()->QueueKey(Key::Enter, true);
            Frame();
            Keyboard::current()->QueueKey(Key::Enter, false);
        }
    }

    InspectorController* Boss() const { return Object::FindObjectOfType<InspectorController>(); }
    Level5* Level() const { return Object::FindObjectOfType<Level5>(); }
    float Health() const {
        auto* h = Object::FindObjectOfType<Vesk::PlayerStats::PlayerHealth>();
        return h ? h->Health() : -1.0f;
    }

    // One frame, with the player's reflex against the slam: the monster lifts its fists, the
    // player jumps so as to be in the air when they land.
    void Frame() {
        if (_spaceDown) {
            bot.Jump(false);
            _spaceDown = false;
        }
        InspectorController* boss = Boss();
        if (boss && boss->monsterAnimator && boss->head && boss->head->activeInHierarchy()) {
            AnimatorStateInfo state = boss->monsterAnimator->GetCurrentAnimatorStateInfo(0);
            if (state.IsName("AttackTopDown")) {
                float seconds = state.normalizedTime * state.length;
                if (!_jumpedThisSlam && seconds >= 0.5f) {
                    bot.Jump(true);
                    _spaceDown = true;
                    _jumpedThisSlam = true;
                }
            } else {
                _jumpedThisSlam = false;
            }
        }
        Step();
        if (DialogSystem* dialogs = DialogSystem::Instance())
            if (dialogs->isPlaying() && dialogs->currentSequence())
                played.insert(std::string(EnumName(dialogs->currentSequence()->dialogType)));
    }
    void Wait(float seconds) { bot.WaitUntil([] { return false; }, seconds); }

    // The nearest running dog within reach, if any.
    Dog* DogInReach(float reach) {
        Dog* best = nullptr;
        float bestDistance = reach;
        for (Dog* dog : Object::FindObjectsOfType<Dog>()) {
            float d = Vector3::Distance(dog->transform()->position(), bot.Feet());
            if (d < bestDistance) {
                best = dog;
                bestDistance = d;
            }
        }
        return best;
    }

    // Strikes at every dog that comes within reach; true when one was struck.
    bool FightDogs() {
        Dog* dog = DogInReach(2.9f);
        if (!dog) {
            // Aim at the nearest dog on its way in, so the swing comes the moment it is in reach.
            if (Dog* coming = DogInReach(7.0f); coming && coming->isRunning())
                bot.Face(coming->transform()->position() + Vector3(0, 0.45f, 0), 3.0f, 0.1f);
            return false;
        }
        bot.TapAt(dog->transform()->position() + Vector3(0, 0.45f, 0));
        Wait(0.3f);
        return true;
    }

    // Stands back from the boss, off his lunge, on a spot that keeps the boosts near.
    void Retreat() {
        InspectorController* boss = Boss();
        if (!boss) return;
        Vector3 me = bot.Feet(), at = boss->transform()->position();
        Vector3 away = me - at;
        away.y = 0;
        if (away.magnitude() < 0.1f) away = Vector3(0, 0, -1);
        Vector3 spot = at + away.normalized() * 5.0f;
        spot.x = Mathf::Clamp(spot.x, -7.0f, 7.0f);
        spot.z = Mathf::Clamp(spot.z, 8.0f, 22.0f);
        bot.WalkTo(spot, 0.5f, 3.0f);
    }

    // While the boss is frozen: close in and swing until the freeze has taken its hits.
    void StrikeFrozenBoss() {
        InspectorController* boss = Boss();
        Vector3 chest = boss->transform()->position() + Vector3(0, 1.3f, 0);
        // The ice melting is the sign to back off.
        auto iceHolds = [this] {
            InspectorController* b = Boss();
            return b && b->isFreeze && !b->isDefeated() && b->currentAttackCount() < b->maxFreezeAttackCount &&
                   b->freezeEffect && b->freezeEffect->transform()->localScale().x > 0.95f;
        };
        bot.WalkTo(boss->transform()->position(), 2.8f, 3.0f, [&] { return !iceHolds() && Boss() && Boss()->freezeEffect->transform()->localScale().x > 0.95f ? true : !Boss() || !Boss()->isFreeze; });
        for (int swing = 0; swing < 12 && iceHolds(); ++swing) {
            bot.TapAt(chest);
            Wait(0.32f);
        }
        if (Boss() && !Boss()->isDefeated()) Retreat();
    }

    // The battle from the first attack to the victory; false when the player died or it took
    // far too long.
    bool Fight(float timeoutSeconds) {
        for (float t = 0; t < timeoutSeconds; t += 1.0f / 60.0f) {
            InspectorController* boss = Boss();
            if (!boss || boss->isDefeated()) return true;
            if (Health() <= 0.0f) return false;
            if (boss->isFreeze && boss->currentAttackCount() < boss->maxFreezeAttackCount) {
                StrikeFrozenBoss();
                ++freezes;
                continue;
            }
            if (FightDogs()) continue;
            if (GameObject* boost = Level()->currentFireball()) {
                bot.WalkTo(boost->transform()->position(), 0.3f, 6.0f,
                           [&] { return !Level()->currentFireball() || (Boss() && Boss()->isFreeze) || DogInReach(2.0f); });
                continue;
            }
            if (Vector3::Distance(bot.Feet(), boss->transform()->position()) < 3.5f) {
                Retreat();
                continue;
            }
            Frame();
        }
        return false;
    }

    // From the spawn through the meeting and the battle to the end screen and the menu.
    void WinTheChapter(int seed, Device device) {
        ASSERT_NO_FATAL_FAILURE(Load(seed, device));
        Wait(0.5f);
        EXPECT_FALSE(GameObject::Find("EnemyHealthBar")) << "the boss's bar waits for the battle";

        // Into the arena: the meeting lines play once, then the battle starts with its bar and music.
        ASSERT_TRUE(bot.WalkTo({0, 0, 5.0f}, 0.3f, 15.0f, [] { return DialogSystem::Instance()->isPlaying(); }));
        ASSERT_TRUE(bot.WaitUntil([this] { return Level()->isBattleStarted(); }, 40.0f));
        EXPECT_TRUE(played.count("Level5_Meet"));
        EXPECT_TRUE(Level5::dialogPlayed());
        EXPECT_NE(GameObject::Find("EnemyHealthBar"), nullptr);
        EXPECT_TRUE(Boss()->head->activeSelf()) << "the monster form fights";
        EXPECT_FALSE(Boss()->bodyFull->activeSelf());

        ASSERT_TRUE(bot.WalkTo({0, 0, 10.0f}, 0.4f));
        ASSERT_TRUE(Fight(400.0f)) << "health " << Health() << ", boss health " << (Boss() ? Boss()->health : -1);
        EXPECT_GE(freezes, 7) << "twenty hits take at least seven freezes";
        EXPECT_GT(Health(), 0.0f);

        // Beaten: the chapter's end is stored at once, the human form speaks and flies off.
        EXPECT_EQ(SaveManager::currentLevelNumber(), 0);
        EXPECT_TRUE(SaveManager::isChapter1Done());
        EXPECT_FALSE(SaveManager::isChapter2Done());
        EXPECT_FALSE(Level5::dialogPlayed());
        EXPECT_TRUE(Boss()->bodyFull->activeSelf());
        ASSERT_TRUE(bot.WaitUntil([] { return !Object::FindObjectOfType<InspectorController>(); }, 60.0f));
        EXPECT_TRUE(played.count("Level5_End"));
        auto* end = Object::FindObjectOfType<EndScreen>();
        ASSERT_NE(end, nullptr);
        ASSERT_TRUE(bot.WaitUntil([end] { return end->isShown(); }, 2.0f));
        EXPECT_EQ(LabelText("EndTitle"), "CHAPTER 1 COMPLETE");

        // The player's controls are gone for good; the end screen itself leads home.
        Wait(1.2f);
        ASSERT_NO_FATAL_FAILURE(LeaveEndScreen());
        ASSERT_TRUE(bot.WaitUntil([] { return ActiveScene() == 0; }, 3.0f));
        Wait(1.0f);
        EXPECT_EQ(LabelText("Chapter2Label"), "CHAPTER 2 : NEW GAME");
        EXPECT_EQ(SaveManager::currentLevelNumber(), 0);
        EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
    }

    std::set<std::string> played;
    int freezes = 0;
    Device _device = Device::KeyboardMouse;
    bool _spaceDown = false;
    bool _jumpedThisSlam = false;
    test::LevelBot bot{[this] { Frame(); }};
};

class Level5SeedTest : public Level5Test, public ::testing::WithParamInterface<int> {};

TEST_P(Level5SeedTest, TheBotMeetsTheInspectorBeatsHimWithGuitarAndBoostsAndFindsChapter2Open) {
    WinTheChapter(GetParam(), Device::KeyboardMouse);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level5SeedTest, ::testing::Values(1, 3, 6), test::SeedName);

using test::DeviceSeed;

class Level5DeviceTest : public Level5Test, public ::testing::WithParamInterface<DeviceSeed> {};

TEST_P(Level5DeviceTest, TheFightIsWonWithEachInputKind) { WinTheChapter(GetParam().seed, GetParam().device); }

INSTANTIATE_TEST_SUITE_P(Devices, Level5DeviceTest,
                         ::testing::Values(DeviceSeed{Device::Gamepad, 1}, DeviceSeed{Device::Touch, 2},
                                           DeviceSeed{Device::Touch, 5}),
                         test::DeviceSeedName);

TEST_F(Level5Test, ADeathInTheBattleRestartsTheLevelWithTheBattleAtOnceAndTheStoredLevelKept) {
    ASSERT_NO_FATAL_FAILURE(Load(7));
    Wait(0.5f);
    ASSERT_TRUE(bot.WalkTo({0, 0, 5.0f}, 0.3f, 15.0f, [] { return DialogSystem::Instance()->isPlaying(); }));
    ASSERT_TRUE(bot.WaitUntil([this] { return Level()->isBattleStarted(); }, 40.0f));
    EXPECT_TRUE(played.count("Level5_Meet"));
    ASSERT_TRUE(bot.WalkTo({0, 0, 12.0f}, 0.4f));
    // Standing still in the arena: the slams and the dogs wear the player down.
    _jumpedThisSlam = true;
    ASSERT_TRUE(bot.WaitUntil([this] {
        _jumpedThisSlam = true;  // no jumping
        return Health() <= 0.0f;
    }, 120.0f));
    ASSERT_TRUE(bot.WaitUntil([] { return GameObject::Find("RestartButton") != nullptr; }, 4.0f));
    ClickAt(CentreOf("RestartButton"));
    ASSERT_TRUE(bot.WaitUntil([this] { return Level() && !Level()->isBattleStarted() && Health() == 100.0f; }, 3.0f));
    EXPECT_EQ(SaveManager::currentLevelNumber(), 5);
    EXPECT_FALSE(SaveManager::isChapter1Done());

    // The restarted battle skips the meeting.
    played.clear();
    Wait(0.5f);
    ASSERT_TRUE(bot.WalkTo({0, 0, 5.0f}, 0.3f, 15.0f, [this] { return Level()->isBattleStarted(); }));
    Wait(0.2f);
    EXPECT_TRUE(Level()->isBattleStarted());
    EXPECT_FALSE(played.count("Level5_Meet"));
    EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
}

TEST_F(Level5Test, FallingOffTheArenaKillsAndTheFallingCameraDropsLookingDown) {
    ASSERT_NO_FATAL_FAILURE(Load(11));
    Wait(0.5f);
    ASSERT_TRUE(bot.WalkTo({0, 0, 5.0f}, 0.3f, 15.0f, [] { return DialogSystem::Instance()->isPlaying(); }));
    ASSERT_TRUE(bot.WaitUntil([this] { return Level()->isBattleStarted(); }, 40.0f));
    // Off the left edge, away from the boss.
    ASSERT_TRUE(bot.WalkTo({-4.0f, 0, 9.0f}, 0.4f));
    bot.WalkTo({-14.0f, 0, 9.0f}, 0.2f, 10.0f, [this] { return Health() <= 0.0f; });
    ASSERT_EQ(Health(), 0.0f);
    GameObject* fall = GameObject::Find("FallCamera");
    ASSERT_NE(fall, nullptr);
    auto* camera = fall->GetComponent<CameraFallOnGameOver>();
    ASSERT_NE(camera, nullptr);
    Vector3 start = camera->initialPosition;
    Wait(1.1f);
    Vector3 at = fall->transform()->position();
    EXPECT_LT(at.y, start.y - 3.0f) << "the view drops toward the pit's floor";
    EXPECT_NEAR(at.y, camera->targetPosition.y, 0.3f);
    EXPECT_LT((fall->transform()->rotation() * Vector3::forward()).y, -0.95f) << "and looks straight down";
    EXPECT_EQ(Camera::main(), fall->GetComponent<Camera>());
    EXPECT_TRUE(bot.WaitUntil([] { return GameObject::Find("RestartButton") != nullptr; }, 4.0f));
    EXPECT_EQ(SaveManager::currentLevelNumber(), 5);
}

}  // namespace
