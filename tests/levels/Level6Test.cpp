// Level 6, the Jacks' station, played as a player plays it: he gathers the coins and what lies
// about, gives the spanner, the pill and the zombie's hand to the Jacks who want them, wins the
// gamepad and the headphones from the claw machine, gives them to the developer and the dancer,
// watches the giant break the shutter and walks out into the next level. The bot reads only what
// a player sees: where things lie, the slot names, what lies in the tray, what the hand holds.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "characters/JackZombie.h"
#include "core/SaveManager.h"
#include "dialog/DialogSequence.h"
#include "interaction/ItemPickup.h"
#include "interaction/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "puzzles/ClawMachine.h"

using namespace engine;

namespace {

constexpr int kLevel = 6;

using test::LoggedErrors;

Vector3 At(const char* name, float height = -1.0f) {
    GameObject* go = GameObject::Find(name);
    if (!go) return {};
    Vector3 p = go->transform()->position();
    if (height >= 0.0f) p.y = height;
    return p;
}

class Level6Test : public test::LevelTest {
protected:
    int LevelNumber() const override { return kLevel; }

    void WalkTo(Vector3 point, float radius = 0.35f) { ASSERT_TRUE(bot.WalkTo(point, radius, 40.0f)) << point.x << " " << point.z; }
    ItemType InHand() {
        auto* player = Object::FindObjectOfType<PlayerController>();
        HandItem* hand = player ? player->equippedHandItem() : nullptr;
        return hand ? hand->itemType : ItemType::Common;
    }
    // Walks up to a thing lying about and taps it.
    void PickUp(const char* name, Vector3 standAt) {
        ASSERT_NE(GameObject::Find(name), nullptr) << name;
        WalkTo(standAt);
        ASSERT_TRUE(bot.TapAt(At(name)));
        Frame();
        ASSERT_EQ(GameObject::Find(name), nullptr) << name << " is still there";
    }
    // Takes the slot named `slotName` in hand.
    void Hold(const std::string& slotName, ItemType kind) {
        const int slot = test::LevelBot::SlotNamed(slotName);
        ASSERT_GE(slot, 0) << slotName;
        ASSERT_TRUE(bot.Equip(slot, [&] { return InHand() == kind; })) << slotName;
        ASSERT_EQ(InHand(), kind) << slotName;
    }
    // Walks to a Jack and uses what is in the hand on his chest; he sets off for his place.
    void Give(const char* jack, Vector3 standAt, ItemType kind) {
        WalkTo(standAt);
        ASSERT_EQ(InHand(), kind) << jack;
        const Vector3 before = At(jack);
        ASSERT_TRUE(bot.TapAt(At(jack, 1.25f)));
        ASSERT_TRUE(bot.WaitUntil([&] { return Vector3::Distance(At(jack), before) > 0.2f; }, 1.0f)) << jack << " stayed";
    }
    // The zombie does not stand still: the player waits in the middle of his circle and taps
    // where he is about to be.
    void GiveTheZombieHisHand() {
        auto* zombie = Object::FindObjectOfType<JackZombie>();
        ASSERT_NE(zombie, nullptr);
        const Vector3 centre = zombie->centerPoint->position();
        WalkTo(centre, 0.3f);
        for (int attempt = 0; attempt < 8 && zombie->_walking; ++attempt) {
            // Where he will be when the bot has turned and aimed (about half a second on).
            const Vector3 off = zombie->transform()->position() - centre;
            const float angle = std::atan2(off.z, off.x) + zombie->speed * (0.45f + 0.1f * static_cast<float>(attempt % 3));
            const Vector3 ahead(centre.x + zombie->radius * std::cos(angle), 1.25f, centre.z + zombie->radius * std::sin(angle));
            bot.TapAt(ahead);
        }
        ASSERT_FALSE(zombie->_walking);
    }
    // Plays the claw machine, a coin a go, until the gamepad and the headphones are won.
    void WinFromTheClaw() {
        WalkTo({4.2f, 0, -1.5f});
        WalkTo({7.75f, 0, -1.5f}, 0.25f);
        auto* machine = Object::FindObjectOfType<ClawMachine>();
        ASSERT_NE(machine, nullptr);
        const Vector3 button = GameObject::Find("ClawMachine")->transform()->Find("button")->position();
        const Vector3 tray = machine->itemFinalPosition->position();
        std::set<std::string> won;
        for (int go = 0; go < 3 && !(won.count("Gamepad") && won.count("Headphones")); ++go) {
            Hold("Coin", ItemType::Coin);
            ASSERT_TRUE(bot.TapAt(button));
            // The prize the claw brings, lying in the tray.
            ItemPickup* prize = nullptr;
            ASSERT_TRUE(bot.WaitUntil([&] {
                for (ItemPickup* p : Object::FindObjectsOfType<ItemPickup>())
                    if (Vector3::Distance(p->transform()->position(), tray) < 0.02f) prize = p;
                return prize != nullptr;
            }, 6.0f)) << "go " << go;
            const std::string name = prize->handItem->itemName;
            ASSERT_TRUE(bot.TapAt(tray));
            Frame();
            ASSERT_GE(test::LevelBot::SlotNamed(name), 0) << name;
            won.insert(name);
            bot.Step(5);
        }
        ASSERT_TRUE(won.count("Gamepad") && won.count("Headphones"));
    }

    void PlayThrough() {
        ASSERT_TRUE(bot.WaitUntil([&] { return !heard.empty(); }, 3.0f));
        PickUp("Coin0", {-2.2f, 0, 2.2f});
        PickUp("Pill", {-8.0f, 0, 1.5f});
        PickUp("Spanner", {-8.6f, 0, -2.4f});
        ASSERT_EQ(InHand(), ItemType::C2_Spanner);
        Give("JackMario", {-6.0f, 0, 15.0f}, ItemType::C2_Spanner);
        // The spanner has gone from the hand: the pill, the last slot, is there now.
        Give("JackMatrix", {6.0f, 0, 15.0f}, ItemType::C2_Pill);
        PickUp("Coin1", {3.2f, 0, 18.7f});
        PickUp("Coin2", {-6.8f, 0, 20.5f});
        PickUp("ZombieHand", {7.8f, 0, 24.8f});
        ASSERT_EQ(InHand(), ItemType::C2_ZombieHand);
        GiveTheZombieHisHand();

        WinFromTheClaw();
        WalkTo({4.2f, 0, -1.5f});
        Hold("Gamepad", ItemType::C2_Joystick);
        Give("JackDev", {5.5f, 0, 6.0f}, ItemType::C2_Joystick);
        Hold("Headphones", ItemType::C2_Headphones);
        Give("JackDancer", {-5.6f, 0, 6.0f}, ItemType::C2_Headphones);

        // The fifth at his place: the epic scene, the giant's run, the broken shutter.
        GameObject* shutter = GameObject::Find("ExitShutter");
        ASSERT_NE(shutter, nullptr);
        ASSERT_TRUE(bot.WaitUntil([&] { return !shutter->activeInHierarchy(); }, 25.0f));
        ASSERT_TRUE(bot.WaitUntil([&] { return std::find(heard.begin(), heard.end(), "C2_Level1_End") != heard.end(); }, 20.0f));

        WalkTo({0.0f, 0, 26.5f});
        EXPECT_TRUE(bot.WalkTo(GameObject::Find("Finish")->transform()->position(), 0.2f, 20.0f,
                               [] { return SceneManager::GetActiveScene().buildIndex != kLevel; }));
        StepSeconds(1.5f);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel + 1);
        EXPECT_EQ(SaveManager::currentLevelNumber(), kLevel + 1);

        std::set<std::string> distinct(heard.begin(), heard.end());
        EXPECT_EQ(distinct, (std::set<std::string>{"C2_Level1_System", "C2_Level1_Mario", "C2_Level1_Matrix",
                                                   "C2_Level1_HappyHouse", "C2_Level1_Claw", "C2_Level1_Dev",
                                                   "C2_Level1_Guitar", "C2_Level1_End"}));
        EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
    }
};

TEST_P(Level6Test, GiveEveryJackWhatHeWantsAndWalkOutThroughTheBrokenShutter) { PlayThrough(); }

TEST_P(Level6Test, TheShutterHoldsUntilAllFiveAreTogether) {
    // Four of them home, the fifth not: the way out stays shut.
    PickUp("Pill", {-8.0f, 0, 1.5f});
    PickUp("Spanner", {-8.6f, 0, -2.4f});
    Give("JackMario", {-6.0f, 0, 15.0f}, ItemType::C2_Spanner);
    Give("JackMatrix", {6.0f, 0, 15.0f}, ItemType::C2_Pill);
    bot.WaitUntil([] { return false; }, 4.0f);
    EXPECT_FALSE(bot.WalkTo({0.0f, 0, 34.0f}, 0.3f, 20.0f, [] { return SceneManager::GetActiveScene().buildIndex != kLevel; }));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel);
    EXPECT_LT(bot.Feet().z, 28.0f);
    EXPECT_TRUE(GameObject::Find("ExitShutter")->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level6Test, ::testing::Values(11, 23, 47), test::SeedName);

LEVEL_TEST_WITH_DEVICE(Level6, Gamepad, APlayerWithAGamepadBringsTheJacksTogether, 23) { PlayThrough(); }

LEVEL_TEST_WITH_DEVICE(Level6, Touch, APlayerOnATouchscreenBringsTheJacksTogether, 47) { PlayThrough(); }

}  // namespace
