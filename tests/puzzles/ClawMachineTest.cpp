// The claw machine of the Jacks' station on the level's own scene: a coin buys a go, the
// "Work" animation moves the claw, grabs a random prize and drops it in the tray; the button
// waits for the prize to be taken and goes dead once the machine is empty.
#include <string>

#include "EngineTest.h"
#include "core/SaveManager.h"
#include "core/SoundManager.h"
#include "interaction/Inventory.h"
#include "interaction/ItemPickup.h"
#include "interaction/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/store/PlayerPrefs.h"
#include "puzzles/ClawButton.h"
#include "puzzles/ClawMachine.h"

using namespace engine;

namespace {

class ClawMachineTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);
        SaveManager::SetCurrentLevelNumber(6);
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(6, &error)) << error;
        Step(2);
        machine = Object::FindObjectOfType<ClawMachine>();
        player = Object::FindObjectOfType<PlayerController>();
        ASSERT_TRUE(machine && player && machine->clawButton);
        coin = Resources::LoadTemplate("items/Coin")->GetComponent<HandItem>();
    }
    void GiveCoins(int n) {
        for (int i = 0; i < n; ++i) player->inventory->AddItem(coin);
    }
    int Coins() const {
        for (int i = 0; i < player->inventory->ItemsCount(); ++i)
            if (player->inventory->GetItem(i)->itemType == ItemType::Coin) return player->inventory->GetItem(i)->count;
        return 0;
    }
    bool ButtonOn() const { return machine->clawButton->GetComponent<Collider>()->enabled(); }
    // Whether a one-shot of `clip` plays under the sound manager.
    bool Playing(const std::string& clip) const {
        for (Transform* child : SoundManager::Instance()->transform()->children())
            if (child->gameObject()->name() == clip && !child->gameObject()->IsDestroyRequested()) return true;
        return false;
    }
    // One whole go, to the prize lying in the tray.
    void PlayAGo() {
        machine->clawButton->Interact();
        ASSERT_TRUE(machine->isWorking());
        StepSeconds(4.6f);
        ASSERT_FALSE(machine->isWorking());
        ASSERT_NE(machine->droppedItem(), nullptr);
    }

    ClawMachine* machine = nullptr;
    PlayerController* player = nullptr;
    HandItem* coin = nullptr;
};

TEST_F(ClawMachineTest, TheWorkAnimationMovesTheClawGrabsAPrizeAndDropsItInTheTrayInThatOrder) {
    GiveCoins(1);
    ASSERT_EQ(machine->items.size(), 3u);
    const Vector3 rest = machine->grabalka->localPosition();
    machine->clawButton->Interact();
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(ButtonOn());
    Step(6);
    EXPECT_TRUE(Playing("Audio/C2L1/ClawClick"));
    EXPECT_TRUE(Playing("Audio/C2L1/ClawMove"));
    // Down among the prizes, nothing taken yet.
    StepSeconds(1.1f);
    EXPECT_LT(machine->grabalka->localPosition().y, rest.y - 0.4f);
    EXPECT_EQ(machine->items.size(), 3u);
    EXPECT_EQ(machine->grabalka->GetComponentInChildren<ItemPickup>(), nullptr);
    // Grabbed: one prize hangs in the claw and has left the machine's list.
    StepSeconds(0.5f);
    ItemPickup* prize = machine->grabalka->GetComponentInChildren<ItemPickup>();
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(machine->items.size(), 2u);
    EXPECT_FALSE(prize->GetComponent<SphereCollider>()->enabled());
    EXPECT_TRUE(machine->isWorking());
    // Dropped: free of the claw, in the tray half a second later, and now it can be aimed at.
    StepSeconds(1.6f);
    EXPECT_EQ(machine->droppedItem(), prize);
    EXPECT_FALSE(machine->isWorking());
    EXPECT_NE(prize->transform()->parent(), machine->grabalka.get());
    EXPECT_TRUE(Playing("Audio/C2L1/ClawDrop"));
    StepSeconds(0.55f);
    EXPECT_LT(Vector3::Distance(prize->transform()->position(), machine->itemFinalPosition->position()), 0.01f);
    EXPECT_TRUE(prize->GetComponent<SphereCollider>()->enabled());
    StepSeconds(1.0f);
    EXPECT_LT(Vector3::Distance(machine->grabalka->localPosition(), rest), 0.001f);
}

TEST_F(ClawMachineTest, TheButtonWithAPrizeWaitingInTheTrayDoesNothingAndCostsNothing) {
    GiveCoins(2);
    PlayAGo();
    EXPECT_EQ(Coins(), 1);
    EXPECT_FALSE(ButtonOn());
    machine->clawButton->Interact();
    Step();
    EXPECT_FALSE(machine->isWorking());
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(machine->items.size(), 2u);

    // The player takes the prize as any pick-up: it is his, and the button works again.
    ItemPickup* prize = machine->droppedItem();
    const ItemType kind = prize->handItem->itemType;
    player->PickupItem(prize);
    Step(2);
    EXPECT_TRUE(player->inventory->HasItem(kind));
    EXPECT_EQ(machine->droppedItem(), nullptr);
    EXPECT_TRUE(ButtonOn());
    machine->clawButton->Interact();
    EXPECT_TRUE(machine->isWorking());
    EXPECT_EQ(Coins(), 0);
}

TEST_F(ClawMachineTest, WithoutACoinTheButtonGivesNoGo) {
    machine->clawButton->Interact();
    Step();
    EXPECT_FALSE(machine->isWorking());
    EXPECT_EQ(machine->items.size(), 3u);
    EXPECT_TRUE(ButtonOn());
}

TEST_F(ClawMachineTest, AfterTheLastPrizeIsTakenTheButtonStaysOff) {
    GiveCoins(4);
    for (int go = 0; go < 3; ++go) {
        PlayAGo();
        // Taken straight from the tray into the inventory.
        const ItemType kind = machine->droppedItem()->handItem->itemType;
        machine->RemoveAndAddToInventory();
        Step();
        EXPECT_TRUE(player->inventory->HasItem(kind));
        EXPECT_EQ(ButtonOn(), go < 2) << go;
    }
    EXPECT_TRUE(machine->items.empty());
    EXPECT_EQ(Coins(), 1);
    machine->clawButton->Interact();
    StepSeconds(1.0f);
    EXPECT_FALSE(machine->isWorking());
    EXPECT_FALSE(ButtonOn());
    EXPECT_EQ(Coins(), 1);
    // Every prize came out once.
    for (ItemType kind : {ItemType::C2_Joystick, ItemType::C2_Headphones, ItemType::C2_Chicken})
        EXPECT_TRUE(player->inventory->HasItem(kind)) << EnumName(kind);
}

}  // namespace
