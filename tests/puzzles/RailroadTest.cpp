// The railroad switch: thrown once with the radar in the hand, its lever swings over, then
// the door it works swings open; the radar leaves the inventory and the signal it followed
// goes out. A second use, or a tap without the radar, does nothing.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "interaction/HandItemRadar.h"
#include "interaction/InteractionTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "puzzles/Railroad.h"

using namespace engine;

namespace {

// A switch 3 units ahead of the eye, laid over, and the door it works; the radar template and
// a plain item for the hand.
class RailroadTest : public test::InteractionTest {
protected:
    void SetUp() override {
        test::InteractionTest::SetUp();
        GameObject* tmpl = Resources::CreateTemplate("TestRadar");
        radar = tmpl->AddComponent<HandItemRadar>();
        radar->itemType = ItemType::Radar;
        spray = MakeItem("TestSpray", ItemType::Spray);

        GameObject* hinge = GameObject::Create("Hinge");
        hinge->transform()->SetRotation(Quaternion::Euler(0, -70, 0));
        door = GameObject::Create("Door", hinge->transform())->transform();
        door->SetLocalRotation(Quaternion::Euler(0, 70, 0));

        GameObject* lever = MakeBox("Lever", {0, 0, 3});
        lever->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 70));
        beacon = GameObject::Create("Beacon", lever->transform());
        railroad = lever->AddComponent<Railroad>();
        railroad->interWith = ItemType::Radar;
        railroad->door = door;
        railroad->railSound = railSound;
        railroad->doorOpenSound = doorSound;
        railroad->radarObj = beacon;
        Step();
    }

    void Hold(HandItem* item) {
        inventory->AddItem(item);
        player->EquipItem(inventory->ItemsCount() - 1);
        // The hand item ignores taps for a moment after it comes out.
        StepSeconds(0.4f);
    }

    // Angle in degrees between two rotations.
    static float AngleBetween(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

    HandItemRadar* radar = nullptr;
    HandItem* spray = nullptr;
    Transform* door = nullptr;
    Ref<GameObject> beacon;
    Railroad* railroad = nullptr;
    AudioClip* railSound = AudioClip::CreateSilence("RailSound", 30.0f);
    AudioClip* doorSound = AudioClip::CreateSilence("DoorSound", 30.0f);
};

TEST_F(RailroadTest, ATapWithTheRadarThrowsTheLeverThenSwingsTheDoorOpen) {
    Hold(radar);
    const Quaternion shut = door->localRotation();
    Click();
    EXPECT_TRUE(railroad->isOpened());
    EXPECT_EQ(Played(railSound), 1);
    // The radar has done its job: out of the inventory and the hand, the signal gone.
    EXPECT_FALSE(inventory->HasItem(ItemType::Radar));
    EXPECT_EQ(player->equippedHandItem(), nullptr);
    EXPECT_FALSE(railroad->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(beacon);

    // The lever goes over first; the door waits for it.
    StepSeconds(0.5f);
    EXPECT_GT(AngleBetween(railroad->transform()->localRotation(), Quaternion::identity()), 5.0f);
    EXPECT_LT(AngleBetween(railroad->transform()->localRotation(), Quaternion::Euler(0, 0, 70)), 65.0f);
    EXPECT_LT(AngleBetween(door->localRotation(), shut), 0.01f);
    EXPECT_EQ(Played(doorSound), 0);
    StepSeconds(0.55f);
    EXPECT_LT(AngleBetween(railroad->transform()->localRotation(), Quaternion::identity()), 0.5f);
    EXPECT_EQ(Played(doorSound), 1);

    // Then the door swings to its open pose over a second; under its turned hinge that lifts
    // a door hanging from its top edge up level into the way out.
    StepSeconds(0.5f);
    EXPECT_GT(AngleBetween(door->localRotation(), shut), 10.0f);
    StepSeconds(0.6f);
    EXPECT_LT(AngleBetween(door->localRotation(), Quaternion::Euler(-90, 70, 0)), 0.5f);
    Vector3 hanging = door->rotation() * Vector3(0, -1, 0);
    EXPECT_NEAR(hanging.z, 1.0f, 0.01f);
    EXPECT_NEAR(hanging.y, 0.0f, 0.01f);
}

TEST_F(RailroadTest, ASecondUseDoesNothing) {
    Hold(radar);
    Click();
    StepSeconds(2.5f);
    const Quaternion open = door->localRotation();
    // A second radar, and the switch used straight from the scene as well as by a tap.
    inventory->AddItem(radar);
    railroad->Interact();
    StepSeconds(2.5f);
    EXPECT_EQ(Played(railSound), 1);
    EXPECT_EQ(Played(doorSound), 1);
    EXPECT_TRUE(inventory->HasItem(ItemType::Radar));
    EXPECT_LT(AngleBetween(door->localRotation(), open), 0.01f);
    EXPECT_LT(AngleBetween(railroad->transform()->localRotation(), Quaternion::identity()), 0.5f);
}

TEST_F(RailroadTest, WithoutTheRadarInTheHandATapLeavesItShut) {
    struct Case {
        const char* hand;
        bool holdSpray;
        bool radarInBag;
    };
    for (const Case& c : std::vector<Case>{{"empty hand", false, false},
                                            {"spray in hand", true, false},
                                            {"radar in the bag, spray in hand", true, true}}) {
        SCOPED_TRACE(c.hand);
        if (c.radarInBag) inventory->AddItem(radar);
        if (c.holdSpray) Hold(spray);
        Click();
        StepSeconds(1.2f);
        EXPECT_FALSE(railroad->isOpened());
        EXPECT_EQ(Played(railSound), 0);
        EXPECT_TRUE(beacon);
        EXPECT_EQ(inventory->HasItem(ItemType::Radar), c.radarInBag);
        inventory->RemoveAllItems();
        player->UnequipItem();
    }
}

TEST_F(RailroadTest, TheRadarBeepsTowardTheLever) {
    EXPECT_EQ(dynamic_cast<Railroad*>(HandItemRadar::FindTarget()), railroad);
    EXPECT_EQ(railroad->RadarTargetPosition(), Vector3(0, 0, 3));
}

// The kit's switch as the player meets it: the lever in front of him, the radar in his hand.
TEST_F(RailroadTest, TheKitSwitchIsThrownByATapAndItsArmLeansTheOtherWay) {
    Object::DestroyImmediate(railroad->gameObject());
    GameObject* kit = PlaceTemplate("props/RailSwitch");
    ASSERT_NE(kit, nullptr);
    kit->transform()->SetPosition({0, -0.9f, 1.6f});
    Transform* lever = kit->transform()->Find("lever");
    ASSERT_NE(lever, nullptr);
    auto* kitSwitch = lever->GetComponent<Railroad>();
    ASSERT_NE(kitSwitch, nullptr);
    EXPECT_EQ(kitSwitch->interWith, ItemType::Radar);
    ASSERT_TRUE(kitSwitch->radarObj);
    Ref<GameObject> kitBeacon = kitSwitch->radarObj;
    GameObject* kitRadar = Resources::LoadTemplate("items/Radar");
    ASSERT_NE(kitRadar, nullptr);
    Hold(kitRadar->GetComponent<HandItemRadar>());
    ASSERT_NE(dynamic_cast<HandItemRadar*>(player->equippedHandItem()), nullptr);

    Transform* grip = kit->transform()->Find("lever/arm/grip");
    ASSERT_NE(grip, nullptr);
    const float before = grip->position().x - lever->position().x;
    Click();
    EXPECT_TRUE(kitSwitch->isOpened());
    EXPECT_FALSE(kitBeacon);
    StepSeconds(1.1f);
    const float after = grip->position().x - lever->position().x;
    EXPECT_LT(before, -0.2f);
    EXPECT_GT(after, 0.2f);
}

}  // namespace
