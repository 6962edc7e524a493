// Level 12, the phone platform, played as a player plays it: the keypad by the spawn takes no
// code yet, and Jack says he never saw one; over the tilted bridge, where the floor slides him
// toward the pit, and through the sliding wagons, passing each while its blue paint says it
// rests long, to the buzzing phone, whose screen lights with the code at a tap; all the way back
// to type it; through the door to the exit. A player knocked down on the way back starts again
// knowing the code (Jack says so) and types it at once. The wall button's block, a fall from the
// bridge and a wagon's knock each reach the death screen, and Restart keeps the stored level.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "core/SaveManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/PlayerController.h"
#include "levels/C3_Level2.h"
#include "levels/CharacterSlide.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "player/Player.h"
#include "player/stats/DeathScreen.h"
#include "player/stats/PlayerHealth.h"
#include "puzzles/PhoneCode.h"
#include "puzzles/PuzzleKeypad.h"
#include "puzzles/WallButton.h"
#include "trains/WagonSliding.h"
#include "trains/WagonSpawner2.h"

using namespace engine;

namespace {

constexpr int kLevel = 12;
// The course: wagon k stands at z = 24 + 9k, 4.5 long and 2.6 wide, and rests against a wall at
// x = -2.1 or 2.1, which leaves the middle of the track free until it slides again.
constexpr float kFirstWagonZ = 24.0f;
constexpr float kWagonSpacing = 9.0f;
constexpr int kWagons = 4;
// How far before a wagon's middle the player waits and how far past it he stops, in the 2 m
// 4.5 m gaps between the wagons (each is 4.5 long): he waits at the front of one, his capsule
// (0.35) a few hand breadths from the wagon, and runs until he is clear of it; the run carries him
// on a little after he lets go.
constexpr float kWait = 3.0f;
constexpr float kPast = 2.9f;
// The flat planks of the bridge, from the station to the course.
const std::vector<float> kPlanks = {3.6f, 6.35f, 9.15f, 11.95f, 14.7f};
// The high side of each tilted plank between them, and how far out on it he steps in.
const std::vector<float> kHighSides = {1.0f, -1.0f, 1.0f, -1.0f};
constexpr float kHighSideX = 0.9f;
constexpr float kCourseStart = 17.0f;
const Vector3 kAtKeypad{-4.3f, 0.0f, 0.3f};
const Vector3 kAtButton{-4.5f, 0.0f, -4.6f};
const Vector3 kAtPhone{0.0f, 0.0f, 58.4f};

float WagonZ(int k) { return kFirstWagonZ + kWagonSpacing * static_cast<float>(k); }

using test::LoggedErrors;

class Level12Test : public test::LevelTest {
protected:
    int LevelNumber() const override { return kLevel; }

    static PuzzleKeypad* Keypad() { return Object::FindObjectOfType<PuzzleKeypad>(); }
    static WagonSliding* Wagon(int k) {
        auto* spawner = Object::FindObjectOfType<WagonSpawner2>();
        if (!spawner) return nullptr;
        const auto& row = spawner->wagons();
        return k < static_cast<int>(row.size()) ? row[static_cast<size_t>(k)].get() : nullptr;
    }
    static GameObject* Phone() { return GameObject::Find("Phone"); }
    static Vesk::Player* Body() { return Object::FindObjectOfType<Vesk::Player>(); }

    void WalkTo(Vector3 point, float radius = 0.3f) {
        ASSERT_TRUE(bot.WalkTo(point, radius, 30.0f, Dead)) << point.x << " " << point.z;
        ASSERT_FALSE(Dead()) << point.x << " " << point.z;
    }

    // Over the pit the way given by `forward`, plank by plank: on each flat plank he steps over
    // to the high side of the tilted plank ahead and holds straight on over it, and its slide
    // carries him back toward the middle.
    void CrossTheBridge(bool forward) {
        std::vector<float> planks = kPlanks;
        std::vector<float> highSides = kHighSides;
        if (!forward) {
            planks.assign(kPlanks.rbegin(), kPlanks.rend());
            highSides.assign(kHighSides.rbegin(), kHighSides.rend());
        }
        const float dir = forward ? 1.0f : -1.0f;
        for (size_t i = 0; i + 1 < planks.size(); ++i) {
            const float x = highSides[i] * kHighSideX;
            WalkTo({x, 0, planks[i]}, 0.15f);
            if (HasFatalFailure()) return;
            ASSERT_TRUE(bot.Face({x, bot.Eye().y, planks[i + 1]}, 1.0f));
            bot.WalkStraight(true);
            const bool crossed = bot.WaitUntil([&] { return Dead() || (Feet().z - planks[i + 1]) * dir > -0.3f; }, 10.0f);
            bot.WalkStraight(false);
            ASSERT_TRUE(crossed);
            ASSERT_FALSE(Dead()) << Feet().x << " " << Feet().z;
        }
        WalkTo({0, 0, planks.back()}, 0.2f);
        WalkTo({0, 0, forward ? kCourseStart : 1.5f}, 0.3f);
    }

    // The wagon's paint as the player sees it: blue is the long rest, orange moves again soon.
    static bool PaintedBlue(WagonSliding* wagon) {
        auto* renderer = wagon->GetComponentInChildren<Renderer>();
        return renderer && renderer->sharedMaterial() == wagon->materialNormal.get();
    }

    // Waits in the middle of the track before wagon k; as soon as it comes to a rest painted
    // blue, runs past it along the middle, which a resting wagon leaves free, into the next gap.
    // `dir` +1 goes up the course.
    void PassWagon(int k, int dir) {
        WagonSliding* wagon = Wagon(k);
        ASSERT_NE(wagon, nullptr) << k;
        const float z = WagonZ(k);
        WalkTo({0, 0, z - dir * kWait}, 0.15f);
        if (HasFatalFailure()) return;
        const Vector3 past{0, 0, z + dir * kPast};
        ASSERT_TRUE(bot.Face({past.x, bot.Eye().y, past.z}, 1.0f));
        float lastX = wagon->transform()->position().x;
        bool wasMoving = false;
        for (float t = 0; t < 40.0f; t += 1.0f / 60.0f) {
            Frame();
            ASSERT_FALSE(Dead()) << k;
            const float x = wagon->transform()->position().x;
            const bool moving = std::abs(x - lastX) > 1e-5f;
            const bool justStopped = wasMoving && !moving && std::abs(std::abs(x) - 2.1f) < 1e-3f;
            wasMoving = moving;
            lastX = x;
            // A fresh long rest: it has just come to a stop at a wall, painted blue.
            if (!(justStopped && PaintedBlue(wagon))) continue;
            bot.Run(true);
            bot.WalkStraight(true);
            // Down the middle, keeping his heading on it.
            bool passed = false, ran = false;
            for (float run = 0; run < 4.0f && !passed && !Dead(); run += 1.0f / 60.0f) {
                bot.Face({0, bot.Eye().y, Feet().z + dir * 3.0f}, 1.0f, 0.05f);
                bot.Step(1);
                ran = ran || Body()->CurrentMoveCondition() == Vesk::MoveConditions::Run;
                passed = (Feet().z - past.z) * dir > 0.0f;
            }
            EXPECT_TRUE(ran) << "wagon " << k << " passed without running";
            bot.WalkStraight(false);
            bot.Run(false);
            bot.Step(30);
            ASSERT_TRUE(passed) << k;
            ASSERT_FALSE(Dead()) << k;
            return;
        }
        FAIL() << "wagon " << k << " never rested long";
    }

    void CrossTheCourse(bool forward) {
        for (int i = 0; i < kWagons; ++i) {
            PassWagon(forward ? i : kWagons - 1 - i, forward ? 1 : -1);
            if (HasFatalFailure()) return;
        }
    }

    Vector3 Feet() const { return bot.Feet(); }

    // Taps the keys of `code` and then enter.
    void TypeCode(const std::string& code) {
        Transform* keypad = Keypad()->transform();
        for (char c : code) {
            Transform* key = keypad->Find(std::string("key") + c);
            ASSERT_NE(key, nullptr) << c;
            ASSERT_TRUE(bot.TapAt(key->position()));
        }
        ASSERT_TRUE(bot.TapAt(keypad->Find("keyEnter")->position()));
    }
    std::string Display() const { return Keypad()->displayText->text; }

    // Out to the phone and its screen read: the code it shows, as the player reads it.
    std::string FetchTheCode() {
        CrossTheBridge(true);
        if (HasFatalFailure()) return "";
        CrossTheCourse(true);
        if (HasFatalFailure()) return "";
        WalkTo(kAtPhone, 0.2f);
        if (HasFatalFailure()) return "";
        GameObject* phone = Phone();
        EXPECT_NE(phone, nullptr);
        if (!phone) return "";
        auto* code = phone->GetComponentInChildren<PhoneCode>(true);
        EXPECT_NE(code, nullptr);
        EXPECT_FALSE(code->gameObject()->activeInHierarchy());  // dark until it is looked at
        EXPECT_TRUE(bot.TapAt(phone->transform()->position()));
        Frame();
        EXPECT_TRUE(code->gameObject()->activeInHierarchy());
        // It stops buzzing once looked at.
        EXPECT_FALSE(phone->transform()->Find("idle")->gameObject()->activeSelf());
        const std::string shown = code->codeText->text;
        EXPECT_EQ(shown.rfind("CODE:", 0), 0u) << shown;
        return shown.size() > 5 ? shown.substr(5) : "";
    }

    // The death screen's Restart, once its buttons are up; the level loads again.
    void Restart() {
        auto* death = Object::FindObjectOfType<Vesk::PlayerStats::DeathScreen>();
        ASSERT_NE(death, nullptr);
        ASSERT_TRUE(bot.WaitUntil([&] { return death->buttonsParent && death->buttonsParent->activeInHierarchy(); }, 6.0f));
        Ref<PuzzleKeypad> before = Keypad();
        ASSERT_TRUE(bot.ClickUi("RestartButton"));
        bot.Step(90);  // through Frame, to hear what starts
        EXPECT_FALSE(before);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel);
        EXPECT_EQ(SaveManager::currentLevelNumber(), kLevel);
        ASSERT_NE(Health(), nullptr);
        EXPECT_EQ(Health()->health, 100.0f);
    }

    // Through the open door into the exit: scene 13 loads and is stored.
    void LeaveThroughTheDoor() {
        GameObject* doorLeft = GameObject::Find("DoubleDoor")->transform()->Find("doorLeft")->gameObject();
        ASSERT_TRUE(bot.WaitUntil([&] { return std::abs(doorLeft->transform()->localEulerAngles().y - 90.0f) < 1.0f; }, 6.0f));
        WalkTo({-3.5f, 0, -1.5f});
        WalkTo({-7.0f, 0, -1.5f});
        WalkOntoTheFinish();
    }

    void PlayThrough() {
        ASSERT_NE(Keypad(), nullptr);
        // The slope slide rides on the player from the start.
        EXPECT_NE(Object::FindObjectOfType<PlayerController>()->GetComponent<CharacterSlide>(), nullptr);

        // The keypad first: not even the code it made opens it before a phone has shown one.
        const Quaternion doorShut = GameObject::Find("DoubleDoor")->transform()->Find("doorLeft")->localRotation();
        WalkTo(kAtKeypad, 0.15f);
        TypeCode(Keypad()->GetCode());
        EXPECT_EQ(Display(), "WRONG");
        ASSERT_TRUE(bot.WaitUntil([] { return DialogSystem::Instance()->isPlaying(); }, 2.0f));
        ASSERT_TRUE(bot.WaitUntil([] { return !DialogSystem::Instance()->isPlaying(); }, 30.0f));

        const std::string code = FetchTheCode();
        if (HasFatalFailure()) return;
        EXPECT_EQ(code, Keypad()->GetCode());
        // The door is still shut after all that way.
        EXPECT_LT(Quaternion::Angle(GameObject::Find("DoubleDoor")->transform()->Find("doorLeft")->localRotation(), doorShut),
                  0.01f);

        CrossTheCourse(false);
        if (HasFatalFailure()) return;
        WalkTo({0, 0, kCourseStart});
        CrossTheBridge(false);
        if (HasFatalFailure()) return;
        WalkTo(kAtKeypad, 0.15f);
        TypeCode(code);
        EXPECT_TRUE(bot.WaitUntil([] { return Keypad()->displayText->text == "CORRECT"; }, 1.0f)) << Display();
        LeaveThroughTheDoor();

        std::set<std::string> distinct(heard.begin(), heard.end());
        EXPECT_EQ(distinct, (std::set<std::string>{"C3_Level2_DidntSeeCode", "C3_Level2_End"}));
        EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
    }
};

TEST_P(Level12Test, ThePhoneAtTheFarEndShowsTheCodeThatOpensTheKeypadDoorByTheSpawn) { PlayThrough(); }

TEST_P(Level12Test, KnockedDownAfterSeeingThePhoneThePlayerKnowsTheCodeInTheNextAttempt) {
    const std::string code = FetchTheCode();
    if (HasFatalFailure()) return;
    ASSERT_EQ(code.size(), 4u);
    EXPECT_TRUE(C3_Level2::CodeKnown());

    // Back down the course, straight into the last wagon while it slides.
    WagonSliding* wagon = Wagon(kWagons - 1);
    ASSERT_NE(wagon, nullptr);
    WalkTo({0, 0, WagonZ(kWagons - 1) + kPast});
    bot.WalkTo({0, 0, WagonZ(kWagons - 1)}, 0.2f, 10.0f, Dead);
    ASSERT_TRUE(bot.WaitUntil(Dead, 3.0f));
    EXPECT_TRUE(WagonSliding::isGameOver.value);
    Restart();
    if (HasFatalFailure()) return;

    // Jack remembers; the wagons slide again; the keypad made a new code, yet takes the one
    // the phone showed, and only that.
    bot.Step(60);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "C3_Level2_KnowCode");
    EXPECT_FALSE(WagonSliding::isGameOver.value);
    ASSERT_NE(Wagon(0), nullptr);
    EXPECT_GT(Wagon(0)->slides(), 0);
    auto* phone = Object::FindObjectOfType<PhoneCode>(true);
    ASSERT_NE(phone, nullptr);
    EXPECT_FALSE(phone->gameObject()->activeInHierarchy());
    WalkTo(kAtKeypad, 0.15f);
    if (Keypad()->GetCode() != code) {
        TypeCode(Keypad()->GetCode());
        EXPECT_EQ(Display(), "WRONG");
        StepSeconds(PuzzleKeypad::ClearDelay + 0.2f);
    }
    TypeCode(code);
    EXPECT_TRUE(bot.WaitUntil([] { return Keypad()->displayText->text == "CORRECT"; }, 1.0f)) << Display();
    LeaveThroughTheDoor();
    EXPECT_EQ(std::set<std::string>(heard.begin(), heard.end()),
              (std::set<std::string>{"C3_Level2_KnowCode", "C3_Level2_End"}));
}

TEST_P(Level12Test, TheWallButtonDropsABlockSeenByTheFallingCameraAndTheDeadPlayerRestartsKnowingNothing) {
    WalkTo(kAtButton, 0.15f);
    auto* button = Object::FindObjectOfType<WallButton>();
    ASSERT_NE(button, nullptr);
    GameObject* fallingCamera = nullptr;
    for (Camera* c : Object::FindObjectsOfType<Camera>(true))
        if (c->gameObject()->name() == "FallingCamera") fallingCamera = c->gameObject();
    ASSERT_NE(fallingCamera, nullptr);
    EXPECT_FALSE(fallingCamera->activeSelf());
    ASSERT_TRUE(bot.TapAt(button->transform()->position()));
    Frame();
    EXPECT_TRUE(button->isButtonPressed());
    EXPECT_TRUE(fallingCamera->activeSelf());
    // Held where he stands: walking does not move him.
    const Vector3 at = Feet();
    bot.Hold(Key::W, true, 20);
    bot.Hold(Key::W, false);
    EXPECT_LT(Vector3::Distance(Feet(), at), 0.05f);
    ASSERT_TRUE(bot.WaitUntil(Dead, 3.0f));
    Restart();
    if (HasFatalFailure()) return;
    bot.Step(60);
    // The trap showed no code: no know-code line, and the keypad still takes nothing.
    EXPECT_FALSE(C3_Level2::CodeKnown());
    EXPECT_EQ(std::find(heard.begin(), heard.end(), "C3_Level2_KnowCode"), heard.end());
    WalkTo(kAtKeypad, 0.15f);
    TypeCode(Keypad()->GetCode());
    EXPECT_EQ(Display(), "WRONG");
}

TEST_P(Level12Test, StandingOnATiltedPlankSlidesThePlayerIntoThePit) {
    WalkTo({0, 0, kPlanks[0]}, 0.3f);
    // Onto the first slope and stop there.
    bot.WalkTo({1.0f, 0, 4.95f}, 0.3f, 5.0f, Dead);
    ASSERT_TRUE(bot.WaitUntil(Dead, 6.0f)) << Feet().x << " " << Feet().y;
    EXPECT_LT(Feet().y, -1.0f);
    Restart();
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level12Test, ::testing::Values(12, 29, 41), test::SeedName);

// The whole level with a gamepad: the sticks walk and turn, the left trigger runs past the
// wagons and the right trigger types on the keypad and wakes the phone.
LEVEL_TEST_WITH_DEVICE(Level12, Gamepad, APlayerWithAGamepadFetchesTheCodeAndLeaves, 12, 29) { PlayThrough(); }

// The whole level on a touchscreen: the walking finger slides up into the RUN field to pass the
// wagons, and taps on the right half type the code.
LEVEL_TEST_WITH_DEVICE(Level12, Touch, APlayerOnATouchscreenFetchesTheCodeAndLeaves, 29, 41) { PlayThrough(); }

}  // namespace
