// Level 4, Gerald's rooms, played as a keyboard-and-mouse player plays it: the bot opens the
// closet, the bedroom door and the lab cabinet, switches on the storeroom's light, gathers the four
// limbs and the aspirin, fits each limb to Gerald, gives him the aspirin, watches him speak,
// takes his key, opens the padlock and leaves through the exit door into scene 5.
#include <set>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "core/SaveManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/Inventory.h"
#include "interaction/Lock.h"
#include "interaction/Openable.h"
#include "interaction/PlayerController.h"
#include "levels/Level4.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/input/Keyboard.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "puzzles/GeraldPuzzle.h"

using namespace engine;

namespace {

using test::LoggedErrors;

Vector3 At(const char* name) {
    GameObject* go = GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    return go ? go->transform()->position() : Vector3();
}

// The middle of a hinged door leaf (its mesh spans local x and y from 0 to 1).
Vector3 DoorMiddle(const char* name) {
    GameObject* go = GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    return go ? go->transform()->TransformPoint({0.5f, 0.5f, 0.0f}) : Vector3();
}

class Level4Test : public test::LevelTest {
protected:
    int LevelNumber() const override { return 4; }
    // The test starts the moment the level is loaded.
    void AfterLoad() override {}

    // One frame, noting each dialog that plays.
    void Frame() override {
        LevelTest::Frame();
        if (DialogSystem* dialogs = DialogSystem::Instance())
            if (dialogs->isPlaying() && dialogs->currentSequence())
                played.insert(std::string(EnumName(dialogs->currentSequence()->dialogType)));
    }
    // Presses the number key of the slot that holds `type`, as a player picks from the slot bar.
    void Equip(ItemType type) {
        auto* player = Object::FindObjectOfType<PlayerController>();
        ASSERT_NE(player, nullptr);
        int slot = -1;
        for (int i = 0; i < player->inventory->ItemsCount(); ++i)
            if (player->inventory->GetItem(i)->itemType == type) slot = i;
        ASSERT_GE(slot, 0) << EnumName(type);
        ASSERT_LT(slot, 9);
        auto key = static_cast<Key>(static_cast<int>(Key::Digit1) + slot);
        Keyboard::current()->QueueKey(key, true);
        Frame();
        Keyboard::current()->QueueKey(key, false);
        Frame();
        ASSERT_NE(player->equippedHandItem(), nullptr);
        EXPECT_EQ(player->equippedHandItem()->itemType, type);
        // A base item ignores taps for 0.3 s after it is equipped.
        for (int i = 0; i < 24; ++i) Frame();
    }
    bool Holds(ItemType type) { return Object::FindObjectOfType<Inventory>()->HasItem(type); }
    void Wait(float seconds) { bot.WaitUntil([] { return false; }, seconds); }

    std::set<std::string> played;
};

TEST_P(Level4Test, TheBotMendsGeraldTakesHisKeyOpensTheGateAndLeavesThroughTheDoor) {
    Wait(0.5f);
    auto* rain = GameObject::Find("Rain")->GetComponent<AudioSource>();
    ASSERT_NE(rain, nullptr);
    EXPECT_TRUE(rain->isPlaying());
    EXPECT_FLOAT_EQ(rain->volume, 1.0f);

    // The closet beside the spawn: its door hides Gerald's left leg.
    ASSERT_TRUE(bot.WalkTo({-2.2f, 0, -0.6f}, 0.3f));
    Vector3 leg = At("LegLeftPickup");
    ASSERT_TRUE(bot.TapAt(leg));
    EXPECT_FALSE(Holds(ItemType::LegLeft)) << "the closed door hides the leg";
    ASSERT_TRUE(bot.TapAt(DoorMiddle("ClosetDoor")));
    Wait(0.7f);
    ASSERT_TRUE(bot.TapAt(leg));
    Wait(0.1f);
    EXPECT_TRUE(Holds(ItemType::LegLeft));

    // The bedroom behind its door: the right arm on the bed, the aspirin on the nightstand, and
    // the wagons in the rain beyond the window.
    ASSERT_TRUE(bot.WalkTo({2.9f, 0, -2.5f}, 0.3f));
    ASSERT_TRUE(bot.TapAt(DoorMiddle("BedroomDoor")));
    Wait(0.7f);
    ASSERT_TRUE(bot.WalkTo({5.5f, 0, -2.5f}, 0.3f));
    ASSERT_TRUE(bot.WalkTo({8.0f, 0, -2.5f}, 0.3f));
    ASSERT_TRUE(bot.WalkTo({6.6f, 0, -3.4f}, 0.3f));
    ASSERT_TRUE(bot.TapAt(At("HandRightPickup")));
    Wait(0.1f);
    EXPECT_TRUE(Holds(ItemType::HandRight));
    ASSERT_TRUE(bot.WalkTo({5.0f, 0, -4.5f}, 0.3f));
    ASSERT_TRUE(bot.TapAt(At("AspirinPickup")));
    Wait(0.1f);
    EXPECT_TRUE(Holds(ItemType::Aspirin));

    // Round the open door, through the hall into the lab; the rain fades behind the inner walls.
    ASSERT_TRUE(bot.WalkTo({6.0f, 0, -3.8f}, 0.3f));
    ASSERT_TRUE(bot.WalkTo({5.6f, 0, -2.5f}, 0.3f));
    ASSERT_TRUE(bot.WalkTo({2.8f, 0, -2.5f}, 0.3f));
    ASSERT_TRUE(bot.WalkTo({0.0f, 0, 2.5f}, 0.3f));
    ASSERT_TRUE(bot.WalkTo({0.0f, 0, 6.2f}, 0.3f));
    Wait(1.2f);
    EXPECT_NEAR(rain->volume, 0.0f, 0.01f);
    // Finding Gerald holds the player still for a moment: the bot hears the lines out.
    ASSERT_TRUE(bot.WaitUntil([] { return !DialogSystem::Instance()->isPlaying(); }, 30.0f));

    // The lab cabinet holds the right leg.
    ASSERT_TRUE(bot.WalkTo({-2.2f, 0, 11.0f}, 0.3f));
    ASSERT_TRUE(bot.TapAt(DoorMiddle("CabinetDoor")));
    Wait(0.7f);
    ASSERT_TRUE(bot.TapAt(At("LegRightPickup")));
    Wait(0.1f);
    EXPECT_TRUE(Holds(ItemType::LegRight));

    // The storeroom is dark until its switch beside the doorway is used.
    Light* storeLight = GameObject::Find("StoreLamp")->GetComponent<Light>();
    ASSERT_NE(storeLight, nullptr);
    EXPECT_FALSE(storeLight->enabled());
    ASSERT_TRUE(bot.WalkTo({3.0f, 0, 10.5f}, 0.3f));
    ASSERT_TRUE(bot.TapAt(At("LightSwitch")));
    EXPECT_TRUE(storeLight->enabled());
    ASSERT_TRUE(bot.WalkTo({3.0f, 0, 9.5f}, 0.3f));
    ASSERT_TRUE(bot.WalkTo({5.5f, 0, 9.5f}, 0.3f));
    ASSERT_TRUE(bot.WalkTo({6.6f, 0, 10.8f}, 0.3f));
    ASSERT_TRUE(bot.TapAt(At("HandLeftPickup")));
    Wait(0.1f);
    EXPECT_TRUE(Holds(ItemType::HandLeft));

    // Each limb to its own socket on the body, each from its own side of the table.
    ASSERT_TRUE(bot.WalkTo({5.0f, 0, 9.5f}, 0.3f));
    ASSERT_TRUE(bot.WalkTo({2.5f, 0, 9.5f}, 0.3f));
    auto* puzzle = Object::FindObjectOfType<GeraldPuzzle>();
    ASSERT_NE(puzzle, nullptr);
    struct Fit {
        ItemType limb;
        const char* socket;
        Vector3 from;
    };
    const Fit fits[] = {{ItemType::HandRight, "SocketRightArm", {1.3f, 0, 8.3f}},
                        {ItemType::LegRight, "SocketRightLeg", {1.3f, 0, 9.0f}},
                        {ItemType::LegLeft, "SocketLeftLeg", {-1.3f, 0, 9.0f}},
                        {ItemType::HandLeft, "SocketLeftArm", {-1.3f, 0, 8.3f}}};
    int placed = 0;
    for (const Fit& fit : fits) {
        SCOPED_TRACE(EnumName(fit.limb));
        // Round the foot of the table to reach the other side.
        if (fit.from.x < 0 && bot.Feet().x > 0) {
            ASSERT_TRUE(bot.WalkTo({1.3f, 0, 10.2f}, 0.3f));
            ASSERT_TRUE(bot.WalkTo({-1.3f, 0, 10.2f}, 0.3f));
        }
        ASSERT_TRUE(bot.WalkTo(fit.from, 0.25f));
        Equip(fit.limb);
        ASSERT_TRUE(bot.TapAt(At(fit.socket)));
        Wait(0.1f);
        EXPECT_FALSE(Holds(fit.limb));
        EXPECT_TRUE(puzzle->limbs[static_cast<int>(fit.limb) - static_cast<int>(ItemType::HandLeft)]->activeSelf());
        ++placed;
        EXPECT_EQ(puzzle->CheckPuzzle(), placed == 4);
    }

    // The aspirin brings him back; he speaks through his own camera and leaves his key.
    Equip(ItemType::Aspirin);
    ASSERT_TRUE(bot.TapAt(At("GeraldBody")));
    EXPECT_FALSE(Holds(ItemType::Aspirin));
    EXPECT_FALSE(GameObject::Find("GeraldParts"));
    ASSERT_NE(GameObject::Find("GeraldAlive"), nullptr);
    bool sawGeraldsCamera = false;
    ASSERT_TRUE(bot.WaitUntil(
        [&] {
            Camera* cam = Camera::main();
            sawGeraldsCamera = sawGeraldsCamera || (cam && cam->gameObject()->name() == "CamAlive");
            return GameObject::Find("KeyPickup") != nullptr && !DialogSystem::Instance()->isPlaying();
        },
        60.0f));
    EXPECT_TRUE(sawGeraldsCamera);
    EXPECT_EQ(GameObject::Find("GeraldAlive"), nullptr);

    ASSERT_TRUE(bot.WalkTo({0.8f, 0, 5.9f}, 0.3f));
    ASSERT_TRUE(bot.TapAt(At("KeyPickup")));
    Wait(0.1f);
    EXPECT_TRUE(Holds(ItemType::Key));

    // The exit door lies beyond the padlocked gate; the key opens the padlock, and the gate swings.
    ASSERT_TRUE(bot.WalkTo({1.3f, 0, 10.2f}, 0.3f));
    ASSERT_TRUE(bot.WalkTo({0.4f, 0, 11.0f}, 0.3f));
    auto* gate = GameObject::Find("ExitGate")->GetComponent<Openable>();
    EXPECT_FALSE(bot.WalkTo({0.0f, 0, 13.6f}, 0.3f, 3.0f)) << "the gate bars the way";
    ASSERT_TRUE(bot.WalkTo({0.4f, 0, 11.0f}, 0.3f));
    Equip(ItemType::Key);
    ASSERT_TRUE(bot.TapAt(At("Padlock")));
    EXPECT_TRUE(GameObject::Find("Padlock")->GetComponent<Lock>()->isOpened);
    EXPECT_FALSE(Holds(ItemType::Key));
    EXPECT_TRUE(gate->isOpened);
    Wait(0.8f);
    ASSERT_TRUE(bot.WalkTo({0.2f, 0, 13.6f}, 0.3f));
    ASSERT_TRUE(bot.TapAt(At("ExitDoor")));
    EXPECT_TRUE(bot.WaitUntil([] { return SceneManager::GetActiveScene().buildIndex == 5; }, 3.0f));
    EXPECT_EQ(SaveManager::currentLevelNumber(), 5);

    // Every dialog of the level was heard on the way.
    const std::set<std::string> all = {"Level4_GeraldAlive", "Level4_Wheather", "Level4_Drug",
                                       "Level4_FoundLimbs",  "Level4_Wagons",   "Level4_TurnOnLight",
                                       "Level4_FoundGerald"};
    for (const std::string& d : all) EXPECT_TRUE(played.count(d)) << d;
    EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level4Test, ::testing::Values(1, 7, 2024), test::SeedName);

}  // namespace
