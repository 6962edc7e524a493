/*
 * Drives an assembled player through a fake input and checks which state the machine is in, which
 * input events that state listens to and which move conditions are announced on the way. Fields
 * such as sprint and move are read as frames step, while Jump and Sit act within the call. Changes
 * to the player data come before spawning, because the states are assembled there. The closing
 * tests check the data's flags and defaults and a flag helper without a scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlayerTestScene.h"
#include "platform/core/Resources.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskJump.h"
#include "player/states/VeskLadderMovement.h"
#include "player/states/VeskLean.h"
#include "player/states/VeskMovement.h"
#include "player/states/VeskRun.h"
#include "player/states/VeskSit.h"
#include "player/stats/PlayerStamina.h"
#include "player/utils/EnumUtils.h"

using namespace engine;
using Vesk::MoveConditions;
using Vesk::PlayerStates;

namespace {

class PlayerStateMachineTest : public test::PlayerSceneTest {
protected:
    void SetUp() override {
        PlayerSceneTest::SetUp();
        // Has to follow the base SetUp, which loads the data; until then the pointer is null.
        data->SetMoveInertia(false);
    }
    Vesk::PlayerStateMachine* machine() { return player->StateMachine(); }
    Vesk::PlayerState* current() { return machine()->CurrentState(); }
    // Records every announced condition.
    void Record() {
        // Needs a spawned player, so conditions announced during assembly are not in the list. The
        // handler captures the fixture and writes to its vector for as long as the player can
        // raise the event.
        player->OnMoveCondition += [this](MoveConditions c) { conditions.push_back(c); };
    }
    std::vector<MoveConditions> conditions;
};

TEST_F(PlayerStateMachineTest, EveryFeatureMakesItsStateAndTheMachineStartsWalking) {
    // No frame is stepped, so the checks below see what the assembly itself leaves behind: the
    // states exist and one is already current.
    Spawn({0, 0, 0}, 0.0f, false);
    EXPECT_EQ(current(), machine()->MovementState());
    EXPECT_NE(machine()->RunState(), nullptr);
    EXPECT_NE(machine()->JumpState(), nullptr);
    EXPECT_NE(machine()->SitState(), nullptr);
    EXPECT_NE(machine()->LadderMovementState(), nullptr);
    EXPECT_NE(machine()->LeanState(), nullptr);
    EXPECT_EQ(player->CurrentMoveCondition(), MoveConditions::Idle);
}

TEST_F(PlayerStateMachineTest, WithOnlyMoveEveryOtherRequestIsRefusedAndTheLadderDoesNothing) {
    // Set before Spawn, as the states are made from these flags during assembly. A feature left
    // out gives a null state, not one that is switched off.
    data->SetAvailablePlayerStates(PlayerStates::Move);
    Spawn({-18.8f, 0, 0}, -90.0f);
    EXPECT_EQ(machine()->RunState(), nullptr);
    EXPECT_EQ(machine()->JumpState(), nullptr);
    EXPECT_EQ(machine()->SitState(), nullptr);
    EXPECT_EQ(machine()->LadderMovementState(), nullptr);
    EXPECT_EQ(machine()->LeanState(), nullptr);
    // A state that was not made is null, so this is the request a missing feature ends in. It is
    // refused and the current state stays.
    EXPECT_FALSE(machine()->ChangeState(nullptr));
    input.sprint = true;
    input.lean = 1.0f;
    input.Jump();
    input.Sit();
    input.move = {0, 1};
    Step(60);  // walks into the ladder's trigger and on against the ledge
    EXPECT_EQ(current(), machine()->MovementState());
    EXPECT_TRUE(player->CharacterController()->isGrounded());
    EXPECT_NE(player->CurrentMoveCondition(), MoveConditions::Climb);
}

TEST_F(PlayerStateMachineTest, ChangingToTheCurrentStateExitsAndEntersItAgain) {
    Spawn({0, 0, 0});
    // Leaving and entering must balance. A count of 2 below would mean the old handler stayed
    // behind, a count of 0 that entering again did not subscribe.
    ASSERT_TRUE(machine()->ChangeState(machine()->MovementState()));
    EXPECT_EQ(current(), machine()->MovementState());
    // Still exactly one jump subscription: one press, one jump.
    EXPECT_EQ(input.onJump.Count(), 1u);
    EXPECT_EQ(input.onSit.Count(), 1u);
}

TEST_F(PlayerStateMachineTest, SubscriptionsFollowTheCurrentState) {
    Spawn({0, 0, 0});
    input.Sit();
    ASSERT_EQ(current(), machine()->SitState());
    // Crouching hears the sit event only (its own toggle) and not the jump event.
    EXPECT_EQ(input.onJump.Count(), 0u);
    EXPECT_EQ(input.onSit.Count(), 1u);
    // Nobody listens to this event while crouching, so the press is lost and not kept for later.
    input.Jump();
    EXPECT_EQ(current(), machine()->SitState());
    // The ladder state is entered by hand, far from any ladder, because only the subscriptions
    // matter here. Leaving the crouch must also drop its own sit handler.
    ASSERT_TRUE(machine()->ChangeState(machine()->LadderMovementState()));
    EXPECT_EQ(input.onJump.Count(), 0u);
    EXPECT_EQ(input.onSit.Count(), 0u);
}

TEST_F(PlayerStateMachineTest, SprintAndLeanTogetherPassThroughRunningAndEndLeaning) {
    Spawn({0, 0, 0});
    Record();
    input.sprint = true;
    input.lean = -1.0f;
    // With both inputs held, a single frame is enough to end up leaning; sprint does not keep the
    // player running.
    Step();
    EXPECT_EQ(current(), machine()->LeanState());
    EXPECT_EQ(player->CurrentMoveCondition(), MoveConditions::Lean);
}

TEST_F(PlayerStateMachineTest, StaminaWithoutRunAbilityKeepsSprintWalkingAndDisablingItLiftsTheLimit) {
    // Stamina must be on the body before the states look it up.
    GameObject* tmpl = Resources::LoadTemplate("Player");
    // The steps of Spawn are written out here, because it leaves no gap between copying the body
    // and initialising the player in which a component could be added.
    GameObject* body = Object::Instantiate(tmpl, Vector3(0, 0, 0), Quaternion::identity());
    auto* stamina = body->AddComponent<Vesk::PlayerStats::PlayerStamina>();
    // Exhausted: running stays blocked until the stamina is back at 30, jumping below 20.
    stamina->stamina = 0.0f;
    stamina->activeRunCooldown = true;
    player = body->GetComponent<Vesk::Player>();
    player->playerData = data;
    player->Initialize(&input, &sensitive);
    Step();
    input.sprint = true;
    // Together with the frame above this recovers about 0.5, far below both thresholds, so the
    // refusals cannot be due to timing.
    Step(5);
    EXPECT_EQ(current(), machine()->MovementState());
    input.Jump();
    EXPECT_EQ(current(), machine()->MovementState());
    // Reaching 30 ends the cooldown. Sprint has been held throughout, so the run starts without a
    // new press.
    stamina->stamina = 30.0f;
    Step(2);
    EXPECT_EQ(current(), machine()->RunState());
    // Losing the ability sends the runner back to walking.
    stamina->stamina = 0.0f;
    Step(2);
    EXPECT_EQ(current(), machine()->MovementState());
    // The value is still close to 0, so running again shows that a disabled component is not
    // consulted.
    stamina->SetEnabled(false);
    Step();
    EXPECT_EQ(current(), machine()->RunState());
    // Releasing sprint returns the player to walking first. The jump is then tried with far less
    // than the 20 it would need if the stamina still counted.
    input.sprint = false;
    Step();
    input.Jump();
    EXPECT_EQ(current(), machine()->JumpState());
}

TEST_F(PlayerStateMachineTest, WalkingOffALedgeAnnouncesFallThenFellAndWalkInTheLandingFrame) {
    Spawn({-12.5f, 1.0f, 2.0f});
    Record();
    input.move = {0, 1};
    ASSERT_TRUE(StepUntil([&] { return !player->CharacterController()->isGrounded(); }, 120));
    // The controller reports the body airborne at the end of one frame and the states react in the
    // next. Clearing between the two drops the walking conditions and leaves just the reaction.
    // The landing below is cut out the same way.
    conditions.clear();
    Step();  // first airborne frame of the states
    ASSERT_EQ(conditions, std::vector<MoveConditions>{MoveConditions::Fall});
    ASSERT_TRUE(StepUntil([&] { return player->CharacterController()->isGrounded(); }, 120));
    conditions.clear();
    Step();
    // The order is part of the check. Walk follows because the move input is still held; the jump
    // test, with no move input, ends in Idle instead.
    EXPECT_EQ(conditions, (std::vector<MoveConditions>{MoveConditions::Fell, MoveConditions::Walk}));
}

TEST_F(PlayerStateMachineTest, AJumpAnnouncesJumpAtTakeOffThenFallFellAndIdle) {
    Spawn({0, 0, 0});
    Record();
    input.Jump();
    // Announced inside the press, before any frame has stepped.
    EXPECT_EQ(conditions, std::vector<MoveConditions>{MoveConditions::Jump});
    // One second is enough for the rise, the fall and the landing.
    Step(60);
    EXPECT_EQ(conditions, (std::vector<MoveConditions>{MoveConditions::Jump, MoveConditions::Fall, MoveConditions::Fell,
                                                       MoveConditions::Idle}));
    EXPECT_EQ(current(), machine()->MovementState());
}

TEST_F(PlayerStateMachineTest, ChangeMoveConditionRaisesOnlyOnAChange) {
    Spawn({0, 0, 0}, 0.0f, false);
    Record();
    // The player is Idle after assembly, so this call changes nothing. The first Sit is a change
    // and the second repeats it, which leaves one entry from three calls.
    player->ChangeMoveCondition(MoveConditions::Idle);
    player->ChangeMoveCondition(MoveConditions::Sit);
    player->ChangeMoveCondition(MoveConditions::Sit);
    EXPECT_EQ(conditions, std::vector<MoveConditions>{MoveConditions::Sit});
}

// The rows ask for all flags at once, not for any of them: Move alone does not satisfy Move and
// Jump together. Asking for no flags is met by whatever is available, since nothing is missing.
TEST(PlayerDataTest, IsAvailableStateNeedsEveryFlag) {
    Vesk::PlayerData data;
    struct Case {
        PlayerStates available;
        PlayerStates asked;
        bool expected;
    } cases[] = {
        {PlayerStates::Move, PlayerStates::Move | PlayerStates::Jump, false},
        {PlayerStates::Move | PlayerStates::Jump | PlayerStates::Sit, PlayerStates::Move | PlayerStates::Jump, true},
        {PlayerStates::Move, static_cast<PlayerStates>(0), true},
        {PlayerStates::Ladder, PlayerStates::Ladder, true},
        {PlayerStates::Ladder, PlayerStates::Lean, false},
    };
    for (const Case& c : cases) {
        data.SetAvailablePlayerStates(c.available);
        EXPECT_EQ(data.IsAvailableState(c.asked), c.expected)
            << static_cast<int>(c.available) << " / " << static_cast<int>(c.asked);
    }
}

// Looks at an object fresh from its constructor, not at the loaded asset the other tests use. The
// walk speed of 0 and the missing jump sound show that a new asset still has to be filled in.
TEST(PlayerDataTest, NewAssetsHaveTheDesignDefaults) {
    Vesk::PlayerData data;
    EXPECT_EQ(data.AvailablePlayerStates(), PlayerStates::Move);
    EXPECT_EQ(data.RangeCameraRotationVertical(), Vector2(-90, 90));
    EXPECT_EQ(data.RangeCameraRotation(), Vector2(-60, 60));
    EXPECT_FLOAT_EQ(data.Deceleration(), 4.0f);
    EXPECT_FLOAT_EQ(data.Acceleration(), 4.0f);
    EXPECT_FLOAT_EQ(data.RunFOV(), 65.0f);
    EXPECT_FLOAT_EQ(data.SpeedChangeFOV(), 3.5f);
    EXPECT_FLOAT_EQ(data.UnderRayDistance(), 0.5f);
    EXPECT_FLOAT_EQ(data.NormalizationSpeed(), 5.0f);
    EXPECT_FLOAT_EQ(data.NormalizationRotateSpeed(), 5.0f);
    EXPECT_FLOAT_EQ(data.LeanAngle(), 30.0f);
    EXPECT_FLOAT_EQ(data.LeanOffsetPositionX(), 0.3f);
    EXPECT_FLOAT_EQ(data.LeanSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(data.LeanMoveSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(data.WalkSpeed(), 0.0f);
    EXPECT_EQ(data.JumpSFX(), nullptr);
}

TEST(EnumUtilsTest, MaximumSelectionIsEveryDeclaredFlag) {
    // 63 is binary 111111, the six declared flags together, and 31 lacks the highest one. A
    // seventh flag would move the full selection to 127.
    EXPECT_TRUE(Vesk::Utils::EnumUtils::IsMaximumSelection(static_cast<PlayerStates>(63)));
    EXPECT_FALSE(Vesk::Utils::EnumUtils::IsMaximumSelection(static_cast<PlayerStates>(31)));
    EXPECT_FALSE(Vesk::Utils::EnumUtils::IsMaximumSelection(PlayerStates::Move));
}

}  // namespace
