/*
 * Checks how the item in the hand answers a tap: how soon it may be used again, which sound it
 * plays, and that the player's own handler goes first. The fixture equips a spray with two
 * distinct sounds, and the tests count how often each was played. Equipping starts the same wait
 * as a use, so the later tests step 0.4 seconds before they tap.
 */
#include "InteractionTestSupport.h"
#include "interaction/InterObject.h"
#include "interaction/Lock.h"

using namespace engine;

namespace {

class HandItemTest : public test::InteractionTest {
protected:
    void SetUp() override {
        test::InteractionTest::SetUp();
        spray = MakeItem("Spray", ItemType::Spray);
        spray->interactSound = air;
        spray->interactSoundWithObject = onObject;
        inventory->AddItem(spray);
        player->EquipItem(0);
    }

    HandItem* spray = nullptr;
    AudioClip* air = AudioClip::CreateSilence("Air", 10.0f);
    AudioClip* onObject = AudioClip::CreateSilence("OnObject", 10.0f);
};

TEST_F(HandItemTest, BaseItemIgnoresTapsWithinAThirdOfASecondOfEquippingOrOfItsLastUse) {
    StepSeconds(0.1f);
    Click();
    EXPECT_EQ(Played(air), 0);  // too soon after equipping

    // Now 0.4 seconds or more since equipping, past the third of a second. The ignored tap must
    // not have restarted the wait, or this one would fail as well.
    StepSeconds(0.3f);
    Click();
    EXPECT_EQ(Played(air), 1);
    Click();
    EXPECT_EQ(Played(air), 1);  // 2 frames after the last use

    StepSeconds(0.3f);
    Click();
    EXPECT_EQ(Played(air), 2);
}

TEST_F(HandItemTest, BaseItemSoundFollowsWhatTheTapHits) {
    StepSeconds(0.4f);
    Click();
    EXPECT_EQ(Played(air), 1);

    GameObject* wall = MakeBox("Wall", {0, 0, 2});
    StepSeconds(0.4f);
    Click();
    EXPECT_EQ(Played(air), 1);
    EXPECT_EQ(Played(onObject), 0);

    wall->AddComponent<InterObject>()->interWith = ItemType::Spray;
    StepSeconds(0.4f);
    Click();
    EXPECT_EQ(Played(onObject), 1);

    // The wall still takes an item, but a key rather than the spray in the hand, so the count
    // stays at 1.
    wall->GetComponent<InterObject>()->interWith = ItemType::Key;
    StepSeconds(0.4f);
    Click();
    EXPECT_EQ(Played(onObject), 1);
}

TEST_F(HandItemTest, ThePlayersHandlerRunsBeforeTheItemInTheSameTap) {
    // The key opens the lock, which uses the key up; the key's copy still hears the tap.
    HandItem* key = MakeItem("Key", ItemType::Key);
    key->interactSoundWithObject = onObject;
    inventory->AddItem(key);
    player->EquipItem(1);
    GameObject* padlock = MakeBox("Padlock", {0, 0, 2});
    padlock->AddComponent<Lock>()->interWith = ItemType::Key;
    // Created under the padlock and left inactive, as the lock's opened look before the key is
    // used.
    GameObject::Create("Opened", padlock->transform())->SetActive(false);
    StepSeconds(0.4f);
    Click();
    EXPECT_TRUE(padlock->GetComponent<Lock>()->isOpened);
    EXPECT_FALSE(inventory->HasItem(ItemType::Key));
    EXPECT_EQ(player->equippedHandItem()->itemName, "Spray");
    // The spray has this same sound, so a count of exactly 1 also shows that the newly equipped
    // spray did not answer the key's tap.
    EXPECT_EQ(Played(onObject), 1);
}

}  // namespace
