// Level 7, the rising wagons, played as a player plays it: he waits in each gap of the cutting
// until the wagon ahead starts to rise and walks under it, reading the digits off the backs of
// the first ones; types them on the keypad; picks up the radar past the door, follows its
// beeping to the railroad switch behind a wagon, throws it, and walks through the lifted gate to
// the exit. A wagon that comes down on him kills; Restart brings a new code and keeps the stored
// level, and the reminder at the start is not said a second time.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "core/SaveManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/HandItemRadar.h"
#include "interaction/Inventory.h"
#include "interaction/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/TextMesh.h"
#include "player/stats/DeathScreen.h"
#include "player/stats/PlayerHealth.h"
#include "puzzles/PuzzleKeypad.h"
#include "puzzles/Railroad.h"
#include "trains/WagonFlying.h"
#include "trains/WagonSpawner.h"

using namespace engine;

namespace {

constexpr int kLevel = 7;
// The row: wagon k stands at z = 18 + 8k and is 5 long, so a gap of 3 opens between two.
constexpr float kFirstWagonZ = 18.0f;
constexpr float kWagonSpacing = 8.0f;
constexpr int kWagons = WagonSpawner::WAGON_COUNT;
float GapBefore(int k) { return kFirstWagonZ + kWagonSpacing * static_cast<float>(k) - kWagonSpacing / 2; }

using test::LoggedErrors;

class Level7Test : public test::LevelTest {
protected:
    int LevelNumber() const override { return kLevel; }

    static PuzzleKeypad* Keypad() { return Object::FindObjectOfType<PuzzleKeypad>(); }
    static WagonSpawner* Spawner() { return Object::FindObjectOfType<WagonSpawner>(); }
    static bool Talking() { return DialogSystem::Instance() && DialogSystem::Instance()->isPlaying(); }

    // Wagon k of the row, as it stands in the cutting.
    static WagonFlying* Wagon(int k) {
        const auto& row = Spawner()->wagons();
        return k < static_cast<int>(row.size()) ? row[static_cast<size_t>(k)].get() : nullptr;
    }

    void WalkTo(Vector3 point, float radius = 0.3f) {
        ASSERT_TRUE(bot.WalkTo(point, radius, 30.0f, Dead)) << point.x << " " << point.z;
        ASSERT_FALSE(Dead()) << point.x << " " << point.z;
    }

    // From the spawn to the mouth of the cutting, hearing Jack out before the wagons.
    void ToTheCutting() {
        WalkTo({0, 0, 8.0f});
        ASSERT_TRUE(bot.WaitUntil(Talking, 3.0f));
        ASSERT_TRUE(bot.WaitUntil([] { return !Talking(); }, 40.0f));
        WalkTo({0, 0, GapBefore(0) - 0.6f});
    }

    // Waits in the gap before wagon k until it starts to rise, then walks under it to the next
    // gap; the digit on its back is read while waiting, as a player reads it.
    void PassUnder(int k) {
        WagonFlying* wagon = Wagon(k);
        ASSERT_NE(wagon, nullptr) << k;
        if (!wagon->numberText->text.empty()) digitsRead += wagon->numberText->text;
        float last = wagon->transform()->position().y;
        bool rising = false;
        for (float t = 0; t < 20.0f && !rising; t += 1.0f / 60.0f) {
            Frame();
            ASSERT_FALSE(Dead());
            const float y = wagon->transform()->position().y;
            // Just off the rails and going up: it is above his head before he reaches it.
            rising = y > last + 0.001f && y < 3.0f;
            last = y;
        }
        ASSERT_TRUE(rising) << k;
        WalkTo({0, 0, GapBefore(k + 1) - 0.6f});
    }

    void CrossTheCutting() {
        ToTheCutting();
        for (int k = 0; k < kWagons; ++k) {
            PassUnder(k);
            if (HasFatalFailure()) return;
        }
    }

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

    // Beeps of the radar in the hand (its light coming on) in `seconds`.
    int BeepsIn(float seconds) {
        auto* radar = Object::FindObjectOfType<HandItemRadar>();
        if (!radar || !radar->radarObject) return -1;
        int beeps = 0;
        bool was = radar->radarObject->activeSelf();
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            Frame();
            bool on = radar->radarObject && radar->radarObject->activeSelf();
            beeps += on && !was;
            was = on;
        }
        return beeps;
    }

    static GameObject* Gate() { return GameObject::Find("Gate"); }

    void PlayThrough() {
        ASSERT_NE(Keypad(), nullptr);
        const std::string code = Keypad()->GetCode();
        CrossTheCutting();
        if (HasFatalFailure()) return;
        // Every digit of the code was on the back of a wagon, in order.
        EXPECT_EQ(digitsRead, code);

        // The gate is shut whatever else happens first.
        const Quaternion gateShut = Gate()->transform()->localRotation();
        WalkTo({1.6f, 0, 102.9f}, 0.15f);
        TypeCode(digitsRead);
        EXPECT_TRUE(bot.WaitUntil([] { return Keypad()->displayText->text == "CORRECT"; }, 1.0f))
            << Keypad()->displayText->text << " for " << digitsRead;
        DialogSystem* dialogs = DialogSystem::Instance();
        ASSERT_TRUE(bot.WaitUntil([&] { return dialogs->subtitleText->text.find("radar") != std::string::npos; }, 8.0f));
        GameObject* doorLeft = GameObject::Find("DoubleDoor")->transform()->Find("doorLeft")->gameObject();
        ASSERT_TRUE(bot.WaitUntil([&] { return std::abs(doorLeft->transform()->localEulerAngles().y - 90.0f) < 1.0f; }, 3.0f));

        // Through the door to the radar on its crate; it comes straight into the hand.
        WalkTo({0, 0, 103.0f});
        WalkTo({0.9f, 0, 105.7f}, 0.2f);
        GameObject* pickup = GameObject::Find("RadarPickup");
        ASSERT_NE(pickup, nullptr);
        ASSERT_TRUE(bot.TapAt(pickup->transform()->position()));
        Frame();
        auto* player = Object::FindObjectOfType<PlayerController>();
        ASSERT_NE(dynamic_cast<HandItemRadar*>(player->equippedHandItem()), nullptr);

        // Far from the switch it beeps slowly; past the wagons, at the switch, fast.
        const int farBeeps = BeepsIn(4.0f);
        WalkTo({-1.5f, 0, 120.0f});
        WalkTo({-2.5f, 0, 129.8f});
        WalkTo({-8.4f, 0, 130.2f}, 0.2f);
        const int nearBeeps = BeepsIn(4.0f);
        EXPECT_LE(farBeeps, 3);
        EXPECT_GE(nearBeeps, 9);

        // Thrown with the radar: the lever goes over, the gate lifts, the radar is spent.
        auto* railroad = Object::FindObjectOfType<Railroad>();
        ASSERT_NE(railroad, nullptr);
        EXPECT_LT(Quaternion::Angle(Gate()->transform()->localRotation(), gateShut), 0.01f);
        ASSERT_TRUE(bot.TapAt(railroad->transform()->Find("arm/armBar")->position()));
        EXPECT_TRUE(railroad->isOpened());
        EXPECT_FALSE(Object::FindObjectOfType<Inventory>()->HasItem(ItemType::Radar));
        ASSERT_TRUE(bot.WaitUntil(
            [] { return Quaternion::Angle(Gate()->transform()->localRotation(), Quaternion::Euler(-90, 70, 0)) < 1.0f; },
            3.0f));

        WalkTo({-2.0f, 0, 136.5f});
        WalkTo({7.0f, 0, 137.5f});
        WalkTo({7.0f, 0, 141.0f});
        WalkOntoTheFinish();

        std::set<std::string> distinct(heard.begin(), heard.end());
        EXPECT_EQ(distinct, (std::set<std::string>{"C2_Level2_Start", "C2_Level2_End"}));
        EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
    }

    std::string digitsRead;
};

TEST_P(Level7Test, TheCodeOnTheRisingWagonsOpensTheDoorAndTheRadarLeadsToTheSwitchThatOpensTheGate) { PlayThrough(); }

TEST_P(Level7Test, AWagonComingDownOnThePlayerKillsHimAndRestartBringsANewCode) {
    const std::string code = Keypad()->GetCode();
    ToTheCutting();
    // Straight in while the first wagon is coming down onto the rails.
    WagonFlying* first = Wagon(0);
    ASSERT_NE(first, nullptr);
    float last = first->transform()->position().y;
    ASSERT_TRUE(bot.WaitUntil(
        [&] {
            const float y = first->transform()->position().y;
            const bool landing = y < last && y < 2.5f;
            last = y;
            return landing;
        },
        20.0f));
    bot.WalkTo({0, 0, GapBefore(1)}, 0.3f, 5.0f, Dead);
    ASSERT_TRUE(bot.WaitUntil(Dead, 2.0f));
    EXPECT_FALSE(WagonSpawner::isFlying.value);

    // The death screen's buttons come up, and Restart loads the level again.
    Ref<PuzzleKeypad> before = Keypad();
    RestartFromTheDeathScreen();
    EXPECT_FALSE(before);
    ASSERT_NE(Keypad(), nullptr);
    EXPECT_NE(Keypad()->GetCode(), code);

    // The wagons fly again and show the new code; Jack's reminder was said once this run.
    StepSeconds(2.5f);
    EXPECT_TRUE(WagonSpawner::isFlying.value);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Wagon(k)->numberText->text, std::string(1, Keypad()->GetCode()[k]));
    heard.clear();
    WalkTo({0, 0, 8.0f});
    StepSeconds(2.0f);
    EXPECT_EQ(heard, std::vector<std::string>{});
}

TEST_P(Level7Test, TheGateStaysShutWithoutTheSwitch) {
    // Even with the keypad solved from the debug shortcut's door step, the exit is behind the gate.
    Keypad()->OpenDoor();
    StepSeconds(2.0f);
    GameObject* gate = Gate();
    ASSERT_NE(gate, nullptr);
    EXPECT_LT(Quaternion::Angle(gate->transform()->localRotation(), Quaternion::Euler(0, 70, 0)), 0.01f);
    EXPECT_FALSE(Object::FindObjectOfType<Railroad>()->isOpened());
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level7Test, ::testing::Values(7, 19, 31), test::SeedName);

// The same level with a gamepad: the right stick turns, the left stick walks, the right trigger
// uses what the crosshair shows.
LEVEL_TEST_WITH_DEVICE(Level7, Gamepad, APlayerWithAGamepadSolvesTheLevel, 19) { PlayThrough(); }

// The same level on a touchscreen, the game's own default.
LEVEL_TEST_WITH_DEVICE(Level7, Touch, APlayerOnATouchscreenSolvesTheLevel, 31) { PlayThrough(); }

}  // namespace
