/*
 * Checks how stamina drains, recovers and gates running and jumping. The first fixture puts the
 * component beside a bare player, sets the move condition by hand and steps frames; the second
 * assembles the player on the scene's floor and lets the fake input drive the states. Control goes
 * from the player's condition to the stamina value, and from there back through the run and jump
 * abilities. A value written by hand reaches the abilities once a frame has stepped, so the tests
 * step before they read them.
 */
#include "EngineTest.h"
#include "PlayerTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Image.h"
#include "player/Player.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskJump.h"
#include "player/states/VeskMovement.h"
#include "player/states/VeskRun.h"
#include "player/stats/PlayerStamina.h"

using namespace engine;
using Vesk::MoveConditions;
using Vesk::PlayerStats::PlayerStamina;

namespace {

// The stamina beside a Player whose movement condition the test sets.
class PlayerStaminaTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        GameObject* body = GameObject::Create("Player");
        player = body->AddComponent<Vesk::Player>();
        stamina = body->AddComponent<PlayerStamina>();
        bar = GameObject::Create("StaminaBar")->AddComponent<Image>();
        stamina->statBar = bar;
    }
    // Sets the condition directly, for as long as the following frames last. The jump tests use
    // ChangeMoveCondition instead, the call that announces a change to listeners.
    void Run(bool running) {
        player->SetCurrentMoveCondition(running ? MoveConditions::Run : MoveConditions::Idle);
    }

    Vesk::Player* player = nullptr;
    PlayerStamina* stamina = nullptr;
    Image* bar = nullptr;
};

TEST_F(PlayerStaminaTest, AbilitiesAreOffUntilTheFirstUpdate) {
    EXPECT_FALSE(stamina->RunAbility());
    EXPECT_FALSE(stamina->JumpAbility());
    Step();
    EXPECT_TRUE(stamina->RunAbility());
    EXPECT_TRUE(stamina->JumpAbility());
}

TEST_F(PlayerStaminaTest, RunningDrainsAFullBarInTwentySecondsThenBlocksRunningUntilThirty) {
    Run(true);
    // Running costs 5 a second, so 10 s take 100 down to 50. One frame is worth about 0.08, which
    // makes the tolerance a little over two frames.
    StepSeconds(10.0f);
    EXPECT_NEAR(stamina->stamina, 50.0f, 0.2f);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.002f);
    EXPECT_TRUE(stamina->RunAbility());
    // Together 20.1 s, slightly more than the 20 s a full bar lasts, so rounding over many frames
    // cannot leave a remainder above 0.
    StepSeconds(10.1f);
    EXPECT_FLOAT_EQ(stamina->stamina, 0.0f);
    EXPECT_TRUE(stamina->activeRunCooldown);
    EXPECT_FALSE(stamina->RunAbility());
    EXPECT_FALSE(stamina->JumpAbility());

    Run(false);
    // Recovery also runs at 5 a second: 5.8 s give 29, and the 0.3 s further down add 1.5. The two
    // checks thus stand on either side of the threshold of 30.
    StepSeconds(5.8f);  // about 29
    EXPECT_LT(stamina->stamina, 30.0f);
    EXPECT_FALSE(stamina->RunAbility());
    EXPECT_TRUE(stamina->JumpAbility());  // jumping needs only 20
    StepSeconds(0.3f);
    EXPECT_GE(stamina->stamina, 30.0f);
    EXPECT_FALSE(stamina->activeRunCooldown);
    EXPECT_TRUE(stamina->RunAbility());
}

TEST_F(PlayerStaminaTest, RecoveryFromEmptyToFullTakesTwentySecondsAndStopsAtTheTop) {
    stamina->stamina = 0.0f;
    StepSeconds(19.5f);
    EXPECT_NEAR(stamina->stamina, 97.5f, 0.2f);
    // Without a limit the value would reach 107.5 here.
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(stamina->stamina, 100.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(PlayerStaminaTest, JumpIsRefusedUnderTwentyAndCostsTwenty) {
    struct Case {
        float stamina;
        bool jump;
    };
    // One frame of recovery adds about 0.08, enough to lift 19.99 over 20 and turn that row's
    // answer around.
    stamina->intencityRecoveryStamina = 0.0f;  // the value stays put while the abilities update
    for (Case c : {Case{0.0f, false}, Case{19.99f, false}, Case{20.0f, true}, Case{50.0f, true}}) {
        SCOPED_TRACE(c.stamina);
        stamina->stamina = c.stamina;
        // The row with 0 can leave the cooldown set, and the next rows should depend on their own
        // value alone.
        stamina->activeRunCooldown = false;
        Step();
        EXPECT_EQ(stamina->JumpAbility(), c.jump);
    }
    stamina->stamina = 50.0f;
    player->ChangeMoveCondition(MoveConditions::Jump);
    EXPECT_FLOAT_EQ(stamina->stamina, 30.0f);
    // Other conditions cost nothing.
    for (MoveConditions c : {MoveConditions::Walk, MoveConditions::Run, MoveConditions::Fell, MoveConditions::Idle})
        player->ChangeMoveCondition(c);
    EXPECT_FLOAT_EQ(stamina->stamina, 30.0f);
}

TEST_F(PlayerStaminaTest, AJumpThatEmptiesTheBarExhaustsIt) {
    // A jump costs 20, so from about 15 the result would be -5 if it did not stop at 0. The
    // condition is changed by hand below, so no ability check stands in the way of the jump.
    stamina->stamina = 15.0f;
    Step();
    player->ChangeMoveCondition(MoveConditions::Jump);
    EXPECT_FLOAT_EQ(stamina->stamina, 0.0f);
    EXPECT_TRUE(stamina->activeRunCooldown);
    EXPECT_FALSE(stamina->RunAbility());
}

TEST_F(PlayerStaminaTest, DisabledStaminaStopsChangingAndIgnoresJumps) {
    Run(true);
    // Half a second of running takes the value to about 97.5, clear of both ends, so further drain
    // or recovery would show.
    Step(30);
    float before = stamina->stamina;
    stamina->SetEnabled(false);
    StepSeconds(2.0f);
    player->ChangeMoveCondition(MoveConditions::Jump);
    EXPECT_FLOAT_EQ(stamina->stamina, before);
    stamina->SetEnabled(true);
    // A repeated condition is not announced, and the player is already in Jump from the ignored
    // one. Going through Idle makes the second Jump a change again. No frame steps after enabling,
    // so the difference is exactly 20.
    player->ChangeMoveCondition(MoveConditions::Idle);
    player->ChangeMoveCondition(MoveConditions::Jump);
    EXPECT_FLOAT_EQ(stamina->stamina, before - 20.0f);
}

// The assembled player running on the test scene's floor.
class StaminaOnThePlayerTest : public test::PlayerSceneTest {
protected:
    void SpawnWithStamina(float value) {
        GameObject* tmpl = Resources::LoadTemplate("Player");
        GameObject* body = Object::Instantiate(tmpl, Vector3(25, 0, -35), Quaternion::identity());
        stamina = body->AddComponent<PlayerStamina>();  // before the states look it up
        stamina->stamina = value;
        player = body->GetComponent<Vesk::Player>();
        player->playerData = data;
        player->Initialize(&input, &sensitive);
        Step(2);
    }
    Vesk::PlayerState* current() const { return player->StateMachine()->CurrentState(); }
    Vesk::PlayerState* running() const { return player->StateMachine()->RunState(); }

    PlayerStamina* stamina = nullptr;
};

TEST_F(StaminaOnThePlayerTest, RunningUntilEmptyEndsTheRunAndSprintIsRefusedUntilThirty) {
    // 5 lies under 30 and running still starts, because the threshold of 30 counts only after the
    // bar has been emptied. It lasts about one second, half of the 120 frames allowed below.
    SpawnWithStamina(5.0f);
    input.sprint = true;
    Step();
    ASSERT_EQ(current(), running());
    ASSERT_TRUE(StepUntil([&] { return current() != running(); }, 120));
    EXPECT_LT(stamina->stamina, 0.5f);
    EXPECT_TRUE(stamina->activeRunCooldown);
    // Sprint held all the while: refused until the stamina is back at 30 (about 6 s).
    ASSERT_TRUE(StepUntil([&] { return current() == running(); }, 60 * 8));
    EXPECT_GE(stamina->stamina, 30.0f);
    // One point takes 12 frames to recover, so this bound shows that the run resumed promptly
    // after 30 was reached.
    EXPECT_LT(stamina->stamina, 31.0f);
}

TEST_F(StaminaOnThePlayerTest, AJumpTakesTwentyAndIsRefusedBelowTwenty) {
    SpawnWithStamina(45.0f);
    stamina->intencityRecoveryStamina = 0.0f;
    // The frames stepped while spawning have already added a little, so the value is set again
    // once recovery is off. The sums are then exact: 45, 25, 5.
    stamina->stamina = 45.0f;
    Step();
    input.Jump();
    // The press changes the state within the call; no frame has stepped since.
    EXPECT_EQ(current(), player->StateMachine()->JumpState());
    EXPECT_FLOAT_EQ(stamina->stamina, 25.0f);
    ASSERT_TRUE(StepUntil([&] { return current() == player->StateMachine()->MovementState(); }, 180));
    Step(2);
    input.Jump();
    EXPECT_FLOAT_EQ(stamina->stamina, 5.0f);
    ASSERT_TRUE(StepUntil([&] { return current() == player->StateMachine()->MovementState(); }, 180));
    Step(2);
    input.Jump();
    EXPECT_EQ(current(), player->StateMachine()->MovementState());
    EXPECT_FLOAT_EQ(stamina->stamina, 5.0f);
}

}  // namespace
