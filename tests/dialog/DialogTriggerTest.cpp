/*
 * Checks that a trigger zone starts its dialog when the player's body enters it, fires only once
 * and ignores other bodies. The fixture sets up the zone and gives the player a capsule, and Visit
 * carries a body in and out. The outcome is read from the trigger's flag, the dialog queue and the
 * zone collider's state.
 */
#include "DialogTestSupport.h"
#include "dialog/DialogTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

using namespace engine;

namespace {

class DialogTriggerTest : public test::DialogTest {
protected:
    void SetUp() override {
        test::DialogTest::SetUp();
        AddAsset(DialogType::Level1_WhatHappened, {{"Where am I?", 0.3f}});
        GameObject* zone = GameObject::Create("Zone");
        zone->transform()->SetPosition({0, 1, 10});
        zoneCollider = zone->AddComponent<BoxCollider>();
        zoneCollider->SetSize({2, 2, 2});
        zoneCollider->SetIsTrigger(true);
        trigger = zone->AddComponent<DialogTrigger>();
        trigger->dialogSequences = DialogType::Level1_WhatHappened;
        playerBody = player->gameObject()->AddComponent<CharacterController>();
        Step(2);
    }
    // Teleports a capsule into the zone and back out again.
    void Visit(CharacterController* body) {
        // The zone is a box of side 2 around (0, 1, 10), so it spans z from 9 to 11: z = 10 is
        // inside and z = 0 well outside.
        body->transform()->SetPosition({0, 0.5f, 10});
        // Frames must pass while the body is inside; otherwise the second move would overwrite the
        // first before physics saw it.
        Step(2);
        body->transform()->SetPosition({0, 0.5f, 0});
        Step(2);
    }

    BoxCollider* zoneCollider = nullptr;
    DialogTrigger* trigger = nullptr;
    CharacterController* playerBody = nullptr;
};

TEST_F(DialogTriggerTest, ThePlayerStartsItsDialogOnceAndItsColliderGoesOff) {
    Visit(playerBody);
    EXPECT_TRUE(trigger->isTriggered());
    EXPECT_EQ(system->queuedCount(), 1u);
    EXPECT_FALSE(zoneCollider->enabled());
    // The first dialog has to leave the queue before the second visit, or the zero count below
    // would prove nothing.
    ASSERT_TRUE(StepUntil([&] { return system->queuedCount() == 0; }));
    // Even with the collider back on, it has fired.
    zoneCollider->SetEnabled(true);
    Visit(playerBody);
    EXPECT_EQ(system->queuedCount(), 0u);
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(DialogTriggerTest, ABodyNotTaggedPlayerDoesNotFireIt) {
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({0, 0.5f, -5});
    auto* other = crate->AddComponent<CharacterController>();
    Step();
    Visit(other);
    EXPECT_FALSE(trigger->isTriggered());
    EXPECT_TRUE(zoneCollider->enabled());
    EXPECT_EQ(system->queuedCount(), 0u);
    // The player's visit shows that the zone was working all along, so the checks above did not
    // pass through a dead setup.
    Visit(playerBody);
    EXPECT_TRUE(trigger->isTriggered());
}

}  // namespace
