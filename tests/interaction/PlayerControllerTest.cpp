/*
 * Follows the player controller from input to effect: clicks, keys and gamepad controls are queued
 * on simulated devices, and the tests then read the hand, the inventory, the use counts and the
 * dialog queue. Queued input takes effect in the next Step(), so the press helpers run one frame
 * for the press and one for the release. Targets for a tap stand on the +z axis, where the view
 * from the origin meets them. Derived fixtures add a body that walks through trigger volumes, and
 * a gamepad.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "InteractionTestSupport.h"
#include "core/SaveManager.h"
#include "dialog/DialogSystem.h"
#include "input/PlayerInputTuner.h"
#include "input/SensitiveData.h"
#include "interaction/ActionArea.h"
#include "interaction/ItemPickup.h"
#include "interaction/Openable.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/physics/CharacterController.h"
#include "utils/ReactiveProperty.h"

using namespace engine;
using Vesk::Input::InputType;
using Vesk::Input::PlayerInput::PlayerInputTuner;

namespace {

// Counts its uses.
class CountingDoor : public InterObject {
public:
    int uses = 0;
    void Interact() override { ++uses; }
};

class PlayerControllerTest : public test::InteractionTest {
protected:
    // A pickup straight ahead that gives `item`.
    ItemPickup* MakePickup(HandItem* item, Vector3 position = {0, 0, 2}) {
        // The box collider is what a tap hits; at the default position it stands 2 units ahead of
        // the eye.
        GameObject* go = MakeBox(item->itemName + "Pickup", position);
        ItemPickup* pickup = go->AddComponent<ItemPickup>();
        pickup->handItem = item;
        pickup->pickupSound = pickupClip;
        return pickup;
    }
    void PressKey(Key key) {
        Keyboard::current()->QueueKey(key, true);
        Step();
        // The release gets its own frame, so a later press of the same key counts as new and no
        // key stays held into the following checks.
        Keyboard::current()->QueueKey(key, false);
        Step();
    }
    // The template of the copy in the hand, told apart by name.
    std::string Equipped() const {
        HandItem* copy = player->equippedHandItem();
        return copy ? copy->itemName : "";
    }

    AudioClip* pickupClip = AudioClip::CreateSilence("Pickup", 0.5f);
};

TEST_F(PlayerControllerTest, TapOnNothingOrOnPlainSceneryDoesNothing) {
    HandItem* spray = MakeItem("Spray", ItemType::Spray);
    inventory->AddItem(spray);
    player->EquipItem(0);
    Step();
    Click();  // nothing ahead
    MakeBox("Wall", {0, 0, 2});
    Click();
    EXPECT_EQ(Equipped(), "Spray");
    EXPECT_EQ(inventory->ItemsCount(), 1);
    // Scenery without an interaction component must survive the tap, unlike a pickup.
    EXPECT_TRUE(GameObject::Find("Wall"));
}

TEST_F(PlayerControllerTest, DoorThatNeedsAKeyOpensOnlyWithTheKeyInHand) {
    GameObject* door = MakeBox("Door", {0, 0, 2});
    CountingDoor* lockDoor = door->AddComponent<CountingDoor>();
    // The required type is compared with the item in the hand. The clicks below try an empty hand,
    // the wrong item and the key, and only the key moves the count from 0 to 1.
    lockDoor->interWith = ItemType::Key;
    Click();
    EXPECT_EQ(lockDoor->uses, 0);

    inventory->AddItem(MakeItem("Spray", ItemType::Spray));
    player->EquipItem(0);
    Click();
    EXPECT_EQ(lockDoor->uses, 0);

    inventory->AddItem(MakeItem("Key", ItemType::Key));
    player->EquipItem(1);
    Click();
    EXPECT_EQ(lockDoor->uses, 1);

    // Held but not in the hand is not enough.
    player->EquipItem(0);
    Click();
    EXPECT_EQ(lockDoor->uses, 1);
}

TEST_F(PlayerControllerTest, ObjectsLeftToTheirHandItemAreNeverUsedByATap) {
    CountingDoor* free = MakeBox("Free", {0, 0, 2})->AddComponent<CountingDoor>();
    Click();
    EXPECT_EQ(free->uses, 1);
    // The door and the aim stay the same, so this flag alone explains why the second tap leaves
    // the count at 1.
    free->dontInteractAutomatically = true;
    Click();
    EXPECT_EQ(free->uses, 1);
}

TEST_F(PlayerControllerTest, PickingUpACountableItemKeepsTheHandAndANonCountableOneEquipsIt) {
    HandItem* spray = MakeItem("Spray", ItemType::Spray);
    HandItem* coin = MakeItem("Coin", ItemType::Coin, true);
    // A Ref turns false once its object is destroyed, so the test can ask about the pickup after
    // it has been used up.
    Ref<ItemPickup> sprayPickup = MakePickup(spray);
    Click();
    EXPECT_FALSE(sprayPickup);
    EXPECT_EQ(Played(pickupClip), 1);
    EXPECT_EQ(inventory->GetItem(0), spray);
    // The first pickup goes straight into the hand as a copy parented to the hand transform, while
    // the inventory keeps the template itself.
    EXPECT_EQ(Equipped(), "Spray");
    EXPECT_EQ(player->equippedHandItem()->transform()->parent(), hand);

    Step();
    Ref<ItemPickup> coinPickup = MakePickup(coin);
    Click();
    EXPECT_FALSE(coinPickup);
    EXPECT_EQ(inventory->ItemsCount(), 2);
    // The coin is stored and counted, but the spray stays in the hand.
    EXPECT_EQ(Equipped(), "Spray");
    EXPECT_EQ(coin->count, 1);
}

TEST_F(PlayerControllerTest, PickupQueuesItsDialogWithoutCameraOrCallback) {
    DialogSystem* dialogs = GameObject::Create("Dialogs")->AddComponent<DialogSystem>();
    Camera* cutscene = GameObject::Create("Cutscene")->AddComponent<Camera>();
    // A request with a camera goes in first. A null camera later then means that the pickup's
    // request replaced it, and not that there never was one.
    dialogs->AddSequence(DialogType::Level1_Door, {}, cutscene, false);
    ItemPickup* pickup = MakePickup(MakeItem("Spray", ItemType::Spray));
    pickup->dialogType = DialogType::Level1_PickedUpSpray;
    // This one has no dialog type and stands off the view axis, so the click cannot take it. It is
    // passed to PickupItem() directly, and the queue must stay at 2.
    ItemPickup* silent = MakePickup(MakeItem("Guitar", ItemType::Guitar), {5, 0, 0});
    Click();
    ASSERT_EQ(dialogs->queuedCount(), 2u);
    EXPECT_EQ(dialogs->currentCutsceneCamera(), nullptr);  // the pickup's request took the slot
    player->PickupItem(silent);
    EXPECT_EQ(dialogs->queuedCount(), 2u);
}

TEST_F(PlayerControllerTest, PickupIntoAFullInventoryIsLostAndANonCountableOneStillEquipsTheLastSlot) {
    std::vector<HandItem*> held;
    for (int i = 0; i < Inventory::MaxSlots; ++i) {
        held.push_back(MakeItem("Item" + std::to_string(i), static_cast<ItemType>(11 + i)));
        inventory->AddItem(held.back());
    }
    // Holding slot 0 beforehand makes the jump to the last slot visible.
    player->EquipItem(0);
    Ref<ItemPickup> pickup = MakePickup(MakeItem("Spray", ItemType::Spray));
    Click();
    EXPECT_TRUE(test::Logged("Inventory is full!"));
    // The pickup disappears although its item was refused, so the spray is in neither the world
    // nor the inventory.
    EXPECT_FALSE(pickup);
    EXPECT_EQ(inventory->ItemsCount(), Inventory::MaxSlots);
    EXPECT_FALSE(inventory->HasItem(ItemType::Spray));
    // After a non-countable pickup the last slot is equipped whether or not the item got in. With
    // ten items that is index 9, so the hand gets Item9 and not the spray.
    EXPECT_EQ(Equipped(), "Item9");
}

TEST_F(PlayerControllerTest, NumberKeysOneToNineEquipTheFirstNineSlots) {
    for (int i = 0; i < Inventory::MaxSlots; ++i) inventory->AddItem(MakeItem("Item" + std::to_string(i), static_cast<ItemType>(11 + i)));
    // Digit 0 is not a shortcut for the tenth slot, so the hand stays empty.
    PressKey(Key::Digit0);
    EXPECT_EQ(Equipped(), "");
    // Digit n equips index n - 1: 9 gives Item8, and Item9 has no number key.
    PressKey(Key::Digit9);
    EXPECT_EQ(Equipped(), "Item8");
    PressKey(Key::Digit1);
    EXPECT_EQ(Equipped(), "Item0");

    // Two keys in one frame: the later key wins.
    Keyboard::current()->QueueKey(Key::Digit5, true);
    Keyboard::current()->QueueKey(Key::Digit2, true);
    Step();
    // Digit 2 was queued last, yet 5 wins with index 4. The higher digit decides, not the order in
    // which the keys arrived.
    EXPECT_EQ(Equipped(), "Item4");
}

TEST_F(PlayerControllerTest, EquippingMakesAFreshCopyAndOutOfRangeSlotsKeepTheHand) {
    inventory->AddItem(MakeItem("Spray", ItemType::Spray));
    player->EquipItem(0);
    HandItem* first = player->equippedHandItem();
    player->EquipItem(0);
    HandItem* second = player->equippedHandItem();
    // Equipping the slot already in use is not skipped: a new copy replaces the old one. No frame
    // runs in between, so the old copy still exists and can be asked whether its destruction was
    // requested.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->gameObject()->IsDestroyRequested());

    player->EquipItem(5);
    EXPECT_EQ(player->equippedHandItem(), second);
    // An index past the end keeps the hand as it is, but -1 empties it and gives up the copy.
    player->EquipItem(-1);
    EXPECT_EQ(player->equippedHandItem(), nullptr);
    EXPECT_TRUE(second->gameObject()->IsDestroyRequested());
}

TEST_F(PlayerControllerTest, ControlsOnAndOffLockTheInputAndToggleTheOnScreenControls) {
    Vesk::Utils::ReactiveProperty<InputType> inputType(InputType::Mobile);
    Vesk::Input::SensitiveData sensitiveData;
    PlayerInputTuner* tuner = GameObject::Create("Bootstrap")->AddComponent<PlayerInputTuner>();
    tuner->Initialize(inputType, sensitiveData);
    GameObject* controls = GameObject::Create("Controls");
    player->uiCanvas = controls;

    player->SetControlsOn(false);
    EXPECT_TRUE(tuner->proxyPlayerInputHandler()->isLockInput());
    EXPECT_FALSE(controls->activeSelf());
    player->SetControlsOn(true);
    EXPECT_FALSE(tuner->proxyPlayerInputHandler()->isLockInput());
    EXPECT_TRUE(controls->activeSelf());

    inventory->AddItem(MakeItem("Spray", ItemType::Spray));
    player->EquipItem(0);
    player->GameOver();
    // The end of the game locks the input, as switching the controls off does, and also empties
    // the hand.
    EXPECT_TRUE(tuner->proxyPlayerInputHandler()->isLockInput());
    EXPECT_EQ(player->equippedHandItem(), nullptr);

    player->RemoveControl();
    // The tuner is gone only after this frame, so the search for it has to wait.
    Step();
    EXPECT_EQ(Object::FindObjectOfType<PlayerInputTuner>(), nullptr);
    player->SetControlsOn(true);  // no tuner any more: only the controls change
    EXPECT_TRUE(controls->activeSelf());
}

TEST_F(PlayerControllerTest, ControlsOnShowsTheOnScreenControlsOnlyForTouchPlay) {
    const struct {
        InputType type;
        bool shown;
    } cases[] = {{InputType::Mobile, true}, {InputType::KeyboardMouse, false}, {InputType::Gamepad, false}};
    Vesk::Utils::ReactiveProperty<InputType> inputType(InputType::Mobile);
    Vesk::Input::SensitiveData sensitiveData;
    PlayerInputTuner* tuner = GameObject::Create("Bootstrap")->AddComponent<PlayerInputTuner>();
    tuner->Initialize(inputType, sensitiveData);
    GameObject* controls = GameObject::Create("Controls");
    player->uiCanvas = controls;
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type));
        // The type changes after Initialize(), so the controller must go by the current type and
        // not by the one present at set-up.
        inputType.SetValue(c.type);
        controls->SetActive(c.shown);  // as the scene shows them for that type
        player->SetControlsOn(false);
        EXPECT_FALSE(controls->activeSelf());
        player->SetControlsOn(true);  // a dialog ends
        EXPECT_FALSE(tuner->proxyPlayerInputHandler()->isLockInput());
        // Switching on unlocks the input for all three types, but brings the on-screen controls
        // back only for Mobile.
        EXPECT_EQ(controls->activeSelf(), c.shown);
    }
}

TEST_F(PlayerControllerTest, BodyVisibilityFollowsSetVisibleCharacter) {
    GameObject* body = GameObject::Create("Body");
    // Hidden at the start, so that the first call has something to change.
    body->SetActive(false);
    player->characterObject = body;
    player->SetVisibleCharacter(true);
    EXPECT_TRUE(body->activeSelf());
    player->SetVisibleCharacter(false);
    EXPECT_FALSE(body->activeSelf());
}

class PlayerBodyTest : public PlayerControllerTest {
protected:
    void SetUp() override {
        PlayerControllerTest::SetUp();
        controller = player->gameObject()->AddComponent<CharacterController>();
        // x = 10 lies between the volumes that the walking test places at 8 and 12, so the body
        // starts outside them all.
        player->transform()->SetPosition({10, 1, 0});
        Step();
    }
    GameObject* MakeVolume(const char* name, Vector3 position) {
        GameObject* go = MakeBox(name, position);
        // As a trigger the box reports the body's entry without stopping it.
        go->GetComponent<BoxCollider>()->SetIsTrigger(true);
        return go;
    }
    // Walks the body from where it is to `x` along the x axis, a little each frame.
    void WalkTo(float x) {
        // A step is at most 0.1, so 2 units take about 20 frames and the body cannot jump over a
        // volume one unit wide. The walk ends within 0.01 of the target. The limit of 120 frames
        // keeps a blocked body from hanging the test and caps a walk at 12 units.
        for (int i = 0; i < 120 && std::abs(player->transform()->position().x - x) > 0.01f; ++i) {
            float dx = x - player->transform()->position().x;
            controller->Move({std::clamp(dx, -0.1f, 0.1f), 0, 0});
            Step();
        }
    }

    CharacterController* controller = nullptr;
};

TEST_F(PlayerBodyTest, FinishVolumeEndsTheLevelAndActionAreasActOnEveryEntryOrOnce) {
    GameObject* finish = MakeVolume("Finish", {14, 1, 0});
    finish->SetTag("Finish");
    GameObject* probe = GameObject::Create("Probe");
    test::CallProbe* calls = probe->AddComponent<test::CallProbe>();
    GameObject* again = MakeVolume("Again", {12, 1, 0});
    ActionArea* reusable = again->AddComponent<ActionArea>();
    reusable->onAction.calls.push_back(test::ProbeCall(probe));
    GameObject* once = MakeVolume("Once", {8, 1, 0});
    ActionArea* oneTime = once->AddComponent<ActionArea>();
    oneTime->onAction.calls.push_back(test::ProbeCall(probe));
    oneTime->isOneTimeAction = true;

    WalkTo(12);
    EXPECT_EQ(calls->hits, 1);
    // Going back to 10 leaves the volume around 12, so the return is a second entry and the count
    // rises to 2.
    WalkTo(10);
    WalkTo(12);
    EXPECT_EQ(calls->hits, 2);

    // The way from 12 to 8 enters only the one-time volume, which adds the third hit.
    WalkTo(8);
    EXPECT_EQ(calls->hits, 3);
    // The one-time area removes its whole object, and the frame lets that finish. Walking out and
    // back in then finds nothing, so the count stays at 3.
    Step();
    EXPECT_FALSE(GameObject::Find("Once"));
    WalkTo(10);
    WalkTo(8);
    EXPECT_EQ(calls->hits, 3);

    EXPECT_EQ(SaveManager::currentLevelNumber(), 0);
    // This walk of 6 units also crosses the reusable area at 12, so the hits are not checked
    // again. Entering the volume tagged Finish takes the level number from 0 to 1.
    WalkTo(14);
    EXPECT_EQ(SaveManager::currentLevelNumber(), 1);
}

TEST_F(PlayerBodyTest, IsOnGroundFollowsTheCapsule) {
    EXPECT_FALSE(player->IsOnGround());
    GameObject* floor = MakeBox("Floor", {10, -0.5f, 0});
    // A unit cube centred at y = -0.5 with height 1 has its top at y = 0. The move of -2 from y =
    // 1 would end at -1, so the floor has to stop it. IsOnGround() is read straight after the
    // move, with no frame between.
    floor->transform()->SetLocalScale({10, 1, 10});
    controller->Move({0, -2, 0});
    EXPECT_TRUE(player->IsOnGround());
}

}  // namespace

// A gamepad player: the right trigger or X uses what the crosshair shows, and the d-pad's left
// and right step through the slots, wrapping at the ends.
class GamepadPlayerControllerTest : public PlayerControllerTest {
protected:
    void SetUp() override {
        PlayerControllerTest::SetUp();
        pad = &InputSystem::AddDevice<Gamepad>();
    }
    void Press(GamepadButton button) {
        pad->QueueButton(button, true);
        Step();
        pad->QueueButton(button, false);
        Step();
    }
    void Dpad(float x) {
        pad->dpad().QueueValue(Vector2(x, 0));
        Step();
        // Back to the centre, so that the next push in the same direction counts as a new step.
        pad->dpad().QueueValue(Vector2(0, 0));
        Step();
    }
    Gamepad* pad = nullptr;
};

TEST_F(GamepadPlayerControllerTest, TheRightTriggerOrXUsesWhatTheCrosshairShows) {
    CountingDoor* door = MakeBox("Door", {0, 0, 2})->AddComponent<CountingDoor>();
    Step();
    // The trigger is an analogue value, pulled fully and let go. The pull and the release together
    // must give one use, not two.
    pad->QueueTrigger(GamepadTrigger::Right, 1.0f);
    Step();
    pad->QueueTrigger(GamepadTrigger::Right, 0.0f);
    Step();
    EXPECT_EQ(door->uses, 1);
    Press(GamepadButton::West);
    EXPECT_EQ(door->uses, 2);
    Press(GamepadButton::South);  // jump, not use
    EXPECT_EQ(door->uses, 2);
}

TEST_F(GamepadPlayerControllerTest, TheDpadStepsThroughTheSlotsAndWraps) {
    inventory->AddItem(MakeItem("Spray", ItemType::Spray));
    inventory->AddItem(MakeItem("Key", ItemType::Key));
    inventory->AddItem(MakeItem("Guitar", ItemType::Guitar));
    Step();
    Dpad(1);
    EXPECT_EQ(Equipped(), "Spray");  // from an empty hand, the first slot
    Dpad(1);
    EXPECT_EQ(Equipped(), "Key");
    // Two steps left from Key go from index 1 to 0 and then wrap to 2. The step right after that
    // wraps from 2 back to 0.
    Dpad(-1);
    Dpad(-1);
    EXPECT_EQ(Equipped(), "Guitar");  // past the first, the last
    Dpad(1);
    EXPECT_EQ(Equipped(), "Spray");
}
