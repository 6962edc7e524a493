// Level 10, the depot hall, played as a keyboard-and-mouse player plays it: from the menu's
// chapter 2 button the bot walks into the meeting and hears it out, then fights the Inspector's
// second attack set. It keeps him in view from a distance, jumps his laser as the beam comes
// round, sidesteps his far lunge as he charges, runs to every boost, and while he stands frozen
// swings the guitar at him. After the victory it watches the end lines and the fly-off, leaves
// the end screen and finds chapter 3 open in the menu. The same fight is won with a gamepad
// (south button jumps, left trigger runs, right trigger swings) and on a touchscreen (the JUMP
// button, the joystick finger slid into the RUN field, a tap on the right half).
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "SceneFiles.h"
#include "characters/InspectorController.h"
#include "core/SaveManager.h"
#include "dialog/DialogSequence.h"
#include "dialog/DialogSystem.h"
#include "interaction/PlayerController.h"
#include "levels/EndScreen.h"
#include "levels/Level5.h"
#include "platform/core/GameObject.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/math/Mathf.h"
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

// The hall's floor, kept clear of its walls and stalls.
constexpr float kHallHalfWidth = 10.0f;
constexpr float kHallNear = 8.0f, kHallFar = 24.0f;
// How fast the beam turns: 3 degrees a physics step.
constexpr float kSweepDegreesPerSecond = 150.0f;

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
float HeadingOf(Vector3 v) { return std::atan2(v.x, v.z) * Mathf::Rad2Deg; }
bool InHall(Vector3 p) { return std::abs(p.x) < kHallHalfWidth && p.z > kHallNear && p.z < kHallFar; }

class Level10Test : public test::EngineTest {
protected:
    // From the menu, as a player who has beaten chapter 1 and reached the depot. The stored
    // input type is the one the player chose: 0 touch, 1 keyboard and mouse, 2 gamepad. The
    // menu has no gamepad navigation, so a gamepad player picks the chapter with the mouse.
    void Load(int seed, Device device = Device::KeyboardMouse) {
        Random::InitState(seed);
        bot.StopWhileTurning(true);
        test::UseShippedScene(0, "00_Menu.json");
        if (device == Device::Touch) test::BecomePhone();
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", test::SavedInputType(device));
        SaveManager::SetIsChapter1Done(true);
        SaveManager::SetCurrentLevelNumber(10);
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(0, &error)) << error;
        Step();
        ASSERT_EQ(LabelText("Chapter2Label"), "CHAPTER 2 : CONTINUE");
        if (device == Device::Touch) bot.Use(device);
        ASSERT_TRUE(device == Device::Touch ? bot.TapUi("Chapter2Button") : bot.ClickUi("Chapter2Button"));
        ASSERT_TRUE(bot.WaitUntil([] { return ActiveScene() == 10; }, 3.0f));
        bot.Use(device);
        Wait(1.0f);
    }

    InspectorController* Boss() const { return Object::FindObjectOfType<InspectorController>(); }
    Level5* Level() const { return Object::FindObjectOfType<Level5>(); }
    float Health() const {
        auto* h = Object::FindObjectOfType<Vesk::PlayerStats::PlayerHealth>();
        return h ? h->Health() : -1.0f;
    }
    bool OnGround() const {
        auto* p = Object::FindObjectOfType<PlayerController>();
        return p && p->IsOnGround();
    }
    bool Lunging() const {
        InspectorController* b = Boss();
        return b && b->isAttackingMove() && !b->isFreeze && !b->isDefeated();
    }

    // One frame, with the player's reflex against the beam: it is seen coming round and jumped.
    void Frame() {
        if (_spaceDown) {
            bot.Jump(false);
            _spaceDown = false;
        }
        if (jumpTheBeam) WatchTheBeam();
        Step();
        if (DialogSystem* dialogs = DialogSystem::Instance())
            if (dialogs->isPlaying() && dialogs->currentSequence())
                played.insert(std::string(EnumName(dialogs->currentSequence()->dialogType)));
    }
    void Jump() {
        if (_spaceDown || !OnGround()) return;
        bot.Jump(true);
        _spaceDown = true;
    }
    void WatchTheBeam() {
        InspectorController* boss = Boss();
        if (!boss || !boss->laserEffect || !boss->laserEffect->activeInHierarchy()) {
            _beamSeenFor = -1.0f;
            return;
        }
        Vector3 toMe = Flat(bot.Feet() - boss->transform()->position());
        float beam = HeadingOf(boss->laserEffect->transform()->forward());
        float gap = Mathf::DeltaAngle(beam, HeadingOf(toMe));  // how far the beam must turn to me
        if (_beamSeenFor < 0.0f) {
            _beamSeenFor = 0.0f;
            _lastBeam = beam;
        }
        _beamSeenFor += 1.0f / 60.0f;
        float turned = Mathf::DeltaAngle(_lastBeam, beam);
        _lastBeam = beam;
        // The beam waits half a second before it turns, either way: be in the air as it starts
        // when it stands close.
        if (std::abs(turned) < 0.01f) {
            if (_beamSeenFor > 0.3f && _beamSeenFor < 0.4f && std::abs(gap) < 50.0f) Jump();
            return;
        }
        float ahead = turned > 0 ? gap : -gap;  // degrees still to turn before it reaches me
        float halfWidth = std::atan2(0.6f, std::max(toMe.magnitude(), 0.5f)) * Mathf::Rad2Deg;
        if (ahead > -halfWidth && (ahead - halfWidth) / kSweepDegreesPerSecond < 0.2f) Jump();
    }
    void Wait(float seconds) { bot.WaitUntil([] { return false; }, seconds); }

    // Across the boss's line, the way with more room in the hall.
    Vector3 Across() const {
        InspectorController* boss = Boss();
        Vector3 me = Flat(bot.Feet());
        Vector3 line = (me - Flat(boss->transform()->position())).normalized();
        Vector3 across(line.z, 0.0f, -line.x);
        auto room = [&](Vector3 d) {
            Vector3 to = me + d * 4.0f;
            return std::min({kHallHalfWidth - std::abs(to.x), to.z - kHallNear, kHallFar - to.z});
        };
        return room(across * -1.0f) > room(across) ? across * -1.0f : across;
    }
    float ViewOffFrom(Vector3 direction) const {
        return std::abs(Mathf::DeltaAngle(HeadingOf(Flat(Camera::main()->transform()->forward())), HeadingOf(direction)));
    }

    // He charges at where the player stands once his glare is done: run across his line (running
    // only goes forward, so the player waits side-on to him) until he has passed.
    void Dodge() {
        Vector3 across = Across();
        // Facing away from his line already: run at once and turn on the way.
        if (ViewOffFrom(across) > 80.0f) bot.Face(bot.Eye() + across * 5.0f, 60.0f, 0.2f);
        bot.Run(true);
        bot.Walk(true);
        if (ViewOffFrom(across) > 20.0f) bot.Face(bot.Eye() + across * 5.0f, 15.0f, 0.25f);
        for (int i = 0; i < 72 && Lunging(); ++i) Frame();
        bot.Walk(false);
        bot.Run(false);
        ++dodges;
    }

    // Waits side-on to him, ready to run across his line.
    void GetReady() {
        Vector3 across = Across();
        if (ViewOffFrom(across) > 15.0f) bot.Face(bot.Eye() + across * 5.0f, 8.0f, 0.3f, [this] { return Lunging(); });
    }

    // Stands back from the boss, off the line he faces (the beam starts there), near the spot
    // the player is already heading for.
    void Retreat() {
        InspectorController* boss = Boss();
        Vector3 at = Flat(boss->transform()->position());
        float facing = HeadingOf(Flat(boss->transform()->forward()));
        Vector3 best;
        float bestCost = 1e9f;
        for (float offset : {-150.0f, -100.0f, -60.0f, 60.0f, 100.0f, 150.0f}) {
            float heading = (facing + offset) * Mathf::Deg2Rad;
            Vector3 spot = at + Vector3(std::sin(heading), 0.0f, std::cos(heading)) * 8.0f;
            if (!InHall(spot)) continue;
            float cost = Vector3::Distance(spot, Flat(bot.Feet()));
            if (cost < bestCost) {
                bestCost = cost;
                best = spot;
            }
        }
        if (bestCost > 1e8f) best = Vector3(0, 0, kHallNear + 1.0f);
        bot.WalkTo(best, 0.8f, 4.0f, [this] { return Lunging() || FrozenAndOpen(); });
    }

    bool FrozenAndOpen() const {
        InspectorController* b = Boss();
        return b && b->isFreeze && !b->isDefeated() && b->currentAttackCount() < b->maxFreezeAttackCount;
    }

    // While the boss is frozen: close in and swing until the freeze has taken its hits.
    void StrikeFrozenBoss() {
        auto iceHolds = [this] {
            InspectorController* b = Boss();
            return FrozenAndOpen() && b->freezeEffect && b->freezeEffect->transform()->localScale().x > 0.95f;
        };
        Vector3 at = Boss()->transform()->position();
        bot.WalkTo(at, 2.6f, 4.0f, [&] { return !FrozenAndOpen() || Lunging(); });
        for (int swing = 0; swing < 12 && iceHolds() && !Lunging(); ++swing) {
            bot.TapAt(Boss()->transform()->position() + Vector3(0, 1.3f, 0));
            Wait(0.32f);
        }
        if (Boss() && !Boss()->isDefeated() && !FrozenAndOpen()) Retreat();
        Frame();
    }

    // The battle from the first attack to the victory; false when the player died or it took
    // far too long.
    bool Fight(float timeoutSeconds) {
        for (float t = 0; t < timeoutSeconds; t += 1.0f / 60.0f) {
            InspectorController* boss = Boss();
            if (!boss || boss->isDefeated()) return true;
            if (Health() <= 0.0f) return false;
            freezes += boss->isFreeze && !_frozenSeen;
            _frozenSeen = boss->isFreeze;
            if (FrozenAndOpen()) {
                StrikeFrozenBoss();
                continue;
            }
            if (Lunging()) {
                if (!_dodgedThisLunge) Dodge();
                _dodgedThisLunge = true;
                Frame();
                continue;
            }
            _dodgedThisLunge = false;
            if (GameObject* boost = Level()->currentFireball()) {
                auto stop = [&] { return !Level()->currentFireball() || Lunging() || FrozenAndOpen(); };
                // Around him, never through his reach.
                Vector3 me = Flat(bot.Feet()), to = Flat(boost->transform()->position()), him = Flat(boss->transform()->position());
                Vector3 path = to - me;
                float along = Mathf::Clamp01(Vector3::Dot(him - me, path) / std::max(path.sqrMagnitude(), 0.01f));
                Vector3 closest = me + path * along;
                if (Vector3::Distance(closest, him) < 3.0f) {
                    Vector3 side = closest - him;
                    if (side.magnitude() < 0.1f) side = Vector3(path.z, 0.0f, -path.x);
                    bot.WalkTo(him + side.normalized() * 4.0f, 0.8f, 4.0f, stop);
                    continue;
                }
                bot.WalkTo(boost->transform()->position(), 0.3f, 6.0f, stop);
                continue;
            }
            float distance = Vector3::Distance(Flat(bot.Feet()), Flat(boss->transform()->position()));
            float offAxis = std::abs(Mathf::DeltaAngle(HeadingOf(Flat(boss->transform()->forward())),
                                                       HeadingOf(Flat(bot.Feet() - boss->transform()->position()))));
            if (distance < 6.0f || distance > 10.0f || offAxis < 30.0f) {
                Retreat();
                continue;
            }
            GetReady();
            Frame();
        }
        return false;
    }

    // Into the hall until the meeting starts, then through it to the battle.
    void MeetHim() {
        ASSERT_TRUE(bot.WalkTo({0, 0, 5.0f}, 0.3f, 15.0f, [] { return DialogSystem::Instance()->isPlaying(); }));
        ASSERT_TRUE(bot.WaitUntil([this] { return Level()->isBattleStarted(); }, 60.0f));
    }

    // From the menu through the meeting and the battle to the end screen, the menu and chapter 3.
    void WinTheChapter(int seed, Device device) {
        ASSERT_NO_FATAL_FAILURE(Load(seed, device));
        EXPECT_FALSE(GameObject::Find("EnemyHealthBar")) << "the boss's bar waits for the battle";

        // The meeting lines play once, then the battle starts with its bar; he fights as a monster.
        ASSERT_NO_FATAL_FAILURE(MeetHim());
        EXPECT_TRUE(played.count("C2_Level5_Hello"));
        EXPECT_FALSE(played.count("Level5_Meet"));
        EXPECT_TRUE(Level5::dialogPlayed());
        EXPECT_NE(GameObject::Find("EnemyHealthBar"), nullptr);
        EXPECT_TRUE(Boss()->head->activeSelf());

        // Off his line at once: the beam starts where he looks.
        ASSERT_TRUE(bot.WalkTo({-4.5f, 0, 10.0f}, 0.5f, 15.0f, [this] { return Lunging(); }));
        ASSERT_TRUE(Fight(500.0f)) << "health " << Health() << ", boss health " << (Boss() ? Boss()->health : -1)
                                   << ", freezes " << freezes << ", dodges " << dodges;
        EXPECT_GE(freezes, 7) << "twenty hits take at least seven freezes";
        EXPECT_GT(dodges, 0) << "he charged at least once";
        EXPECT_GT(Health(), 0.0f);

        // Beaten: chapter 2's end is stored at once, chapter 1's flag stays as it was.
        EXPECT_EQ(SaveManager::currentLevelNumber(), 0);
        EXPECT_TRUE(SaveManager::isChapter2Done());
        EXPECT_TRUE(SaveManager::isChapter1Done());
        EXPECT_FALSE(SaveManager::isChapter3Done());
        EXPECT_FALSE(Level5::dialogPlayed());
        EXPECT_TRUE(Boss()->bodyFull->activeSelf()) << "back in his human form";
        ASSERT_TRUE(bot.WaitUntil([] { return !Object::FindObjectOfType<InspectorController>(); }, 60.0f));
        EXPECT_TRUE(played.count("C2_Level5_End"));
        EXPECT_FALSE(played.count("Level5_End"));
        auto* end = Object::FindObjectOfType<EndScreen>();
        ASSERT_NE(end, nullptr);
        ASSERT_TRUE(bot.WaitUntil([end] { return end->isShown(); }, 2.0f));
        EXPECT_EQ(LabelText("EndTitle"), "CHAPTER 2 COMPLETE");

        // The end screen leads home: one seed clicks its MENU button, the others press Enter; a
        // gamepad presses its south button, a finger taps MENU.
        Wait(1.2f);
        if (device == Device::Touch) {
            ASSERT_TRUE(bot.TapUi("EndMenuButton"));
        } else if (device == Device::Gamepad) {
            Gamepad::current()->QueueButton(GamepadButton::South, true);
            Frame();
            Gamepad::current()->QueueButton(GamepadButton::South, false);
        } else if (seed % 2) {
            ASSERT_TRUE(bot.ClickUi("EndMenuButton"));
        } else {
            Keyboard::current()->QueueKey(Key::Enter, true);
            Frame();
            Keyboard::current()->QueueKey(Key::Enter, false);
        }
        ASSERT_TRUE(bot.WaitUntil([] { return ActiveScene() == 0; }, 3.0f));
        Wait(1.0f);
        EXPECT_EQ(LabelText("Chapter2Label"), "CHAPTER 2 : NEW GAME");
        EXPECT_EQ(LabelText("Chapter3Label"), "CHAPTER 3 : NEW GAME");
        EXPECT_EQ(SaveManager::currentLevelNumber(), 0);
        EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});

        // Chapter 3 is open: its button starts it.
        ASSERT_TRUE(device == Device::Touch ? bot.TapUi("Chapter3Button") : bot.ClickUi("Chapter3Button"));
        ASSERT_TRUE(bot.WaitUntil([] { return ActiveScene() == 11; }, 3.0f));
        EXPECT_EQ(SaveManager::currentLevelNumber(), 11);
    }

    std::set<std::string> played;
    int freezes = 0, dodges = 0;
    bool jumpTheBeam = true;
    bool _spaceDown = false;
    bool _dodgedThisLunge = false;
    bool _frozenSeen = false;
    float _beamSeenFor = -1.0f, _lastBeam = 0.0f;
    test::LevelBot bot{[this] { Frame(); }};
};

class Level10SeedTest : public Level10Test, public ::testing::WithParamInterface<int> {};

TEST_P(Level10SeedTest, TheBotMeetsTheInspectorInTheDepotBeatsHimAndFindsChapter3Open) {
    WinTheChapter(GetParam(), Device::KeyboardMouse);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level10SeedTest, ::testing::Values(2, 5, 8), test::SeedName);

using test::DeviceSeed;

class Level10DeviceTest : public Level10Test, public ::testing::WithParamInterface<DeviceSeed> {};

TEST_P(Level10DeviceTest, TheFightIsWonWithEachInputKind) { WinTheChapter(GetParam().seed, GetParam().device); }

INSTANTIATE_TEST_SUITE_P(Devices, Level10DeviceTest,
                         ::testing::Values(DeviceSeed{Device::Gamepad, 2}, DeviceSeed{Device::Touch, 2},
                                           DeviceSeed{Device::Touch, 8}),
                         test::DeviceSeedName);

TEST_F(Level10Test, ADeathInTheBattleRestartsTheDepotWithTheBattleAtOnceAndTheStoredLevelKept) {
    ASSERT_NO_FATAL_FAILURE(Load(7));
    ASSERT_NO_FATAL_FAILURE(MeetHim());
    EXPECT_TRUE(played.count("C2_Level5_Hello"));
    // Standing still in front of him, never jumping: the beam and his charges wear the player down.
    jumpTheBeam = false;
    ASSERT_TRUE(bot.WalkTo({0, 0, 10.0f}, 0.4f));
    ASSERT_TRUE(bot.WaitUntil([this] { return Health() <= 0.0f; }, 120.0f));
    ASSERT_TRUE(bot.WaitUntil([] { return GameObject::Find("RestartButton") != nullptr; }, 4.0f));
    EXPECT_EQ(LabelText("DeathTitle"), "YOU DIED");
    EXPECT_EQ(SaveManager::currentLevelNumber(), 10);
    ClickAt(CentreOf("RestartButton"));
    ASSERT_TRUE(bot.WaitUntil([this] { return ActiveScene() == 10 && Level() && !Level()->isBattleStarted() && Health() == 100.0f; },
                              3.0f));
    EXPECT_EQ(SaveManager::currentLevelNumber(), 10);
    EXPECT_FALSE(SaveManager::isChapter2Done());

    // The restarted battle skips the meeting.
    played.clear();
    Wait(0.5f);
    ASSERT_TRUE(bot.WalkTo({0, 0, 5.0f}, 0.3f, 15.0f, [this] { return Level()->isBattleStarted(); }));
    Wait(0.2f);
    EXPECT_TRUE(Level()->isBattleStarted());
    EXPECT_FALSE(played.count("C2_Level5_Hello"));
    EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
}

}  // namespace
