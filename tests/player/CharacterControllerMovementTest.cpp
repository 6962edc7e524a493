/*
 * Checks how the player moves on the ground, in the air and over uneven floor by running the whole
 * scene frame by frame. A test sets the inertia and air control options, spawns the player, drives
 * it through the simulated input and measures how far the body travelled. Walking is expected at
 * 2.5 units per second and running at 5, so distances are written as speed times kDt times frames.
 * Options are set before Spawn, and a jump is followed by a check that the body has left the
 * ground.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerTestScene.h"
#include "player/camera/VeskPlayerRotation.h"
#include "player/movement/CharacterControllerMovement.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskJump.h"
#include "player/states/VeskMovement.h"
#include "player/states/VeskRun.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class CharacterControllerMovementTest : public test::PlayerSceneTest {
protected:
    void SetUp() override {
        PlayerSceneTest::SetUp();
        // Both options start off, so a test that needs one turns it on explicitly before spawning.
        data->SetMoveInertia(false);
        data->SetAirControl(false);
    }
    Vesk::Movement::CharacterControllerMovement* movement() {
        // The cast is unchecked and holds only while the spawned player uses this movement class.
        return static_cast<Vesk::Movement::CharacterControllerMovement*>(player->Movement());
    }
    Vector3 pos() { return player->transform()->position(); }
    // Horizontal displacement over the next frame.
    Vector3 FrameStep() {
        // Measuring advances the simulation by a frame, so each call counts towards the timing of
        // the test. Height is dropped so that falling does not count as movement.
        Vector3 before = pos();
        Step();
        Vector3 d = pos() - before;
        d.y = 0.0f;
        return d;
    }
};

struct StickCase {
    Vector2 stick;
    float yaw;
    Vector3 expectedDirection;
};

class StickDirectionTest : public CharacterControllerMovementTest,
                           public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickDirectionTest, AnyDeflectionWalksAtFullSpeedAlongTheStick) {
    const StickCase& c = GetParam();
    Spawn({0, 0, 0}, c.yaw);
    input.move = c.stick;
    // One frame passes before the start is taken, so the measurement covers only frames of steady
    // walking.
    Step();
    Vector3 start = pos();
    Step(30);
    Vector3 d = pos() - start;
    d.y = 0.0f;
    // 2.5 units per second over 30 frames is 1.25 units, whether the stick is pushed 10 % or
    // fully.
    EXPECT_NEAR(d.magnitude(), 2.5f * 30 * kDt, 0.01f);
    Vector3 dir = d.normalized();
    EXPECT_NEAR(dir.x, c.expectedDirection.x, 0.01f);
    EXPECT_NEAR(dir.z, c.expectedDirection.z, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Sticks, StickDirectionTest,
    ::testing::Values(StickCase{{0.0f, 0.1f}, 0.0f, {0, 0, 1}},                            // 10 % forward
                      StickCase{{0.0707f, 0.0707f}, 0.0f, {0.70710677f, 0, 0.70710677f}},  // 10 % diagonal
                      StickCase{{-1.0f, 0.0f}, 0.0f, {-1, 0, 0}},                          // full left
                      StickCase{{0.0f, 0.1f}, 90.0f, {1, 0, 0}}));                         // body turned right

TEST_F(CharacterControllerMovementTest, RunningWithTheStickPulledBackStillRunsForward) {
    Spawn({0, 0, 0});
    // The stick points backwards, yet sprinting is expected to move along +z at 5 units per
    // second, with no sideways part.
    input.move = {0.0f, -1.0f};
    input.sprint = true;
    Step();
    ASSERT_EQ(player->StateMachine()->CurrentState(), player->StateMachine()->RunState());
    Vector3 d = FrameStep();
    EXPECT_NEAR(d.z, 5.0f * kDt, 1e-3f);
    EXPECT_NEAR(d.x, 0.0f, 1e-4f);
    EXPECT_EQ(player->CurrentMoveCondition(), Vesk::MoveConditions::Run);
}

TEST_F(CharacterControllerMovementTest, SprintWhileStandingStillEntersRunning) {
    Spawn({0, 0, 0});
    input.sprint = true;
    Step();
    EXPECT_EQ(player->StateMachine()->CurrentState(), player->StateMachine()->RunState());
    input.sprint = false;
    Step();
    EXPECT_EQ(player->StateMachine()->CurrentState(), player->StateMachine()->MovementState());
}

TEST_F(CharacterControllerMovementTest, InertiaRampsUpAndGlidesToAStandstillIn025Seconds) {
    // With inertia the speed factor moves by 4 / 60 a frame: 14 / 15 after 14 frames, and 1 after
    // 15.
    data->SetMoveInertia(true);
    Spawn({0, 0, 0});
    input.move = {0, 1};
    // 4 per second: full speed after 15 frames.
    Step(14);
    EXPECT_LT(movement()->CurrentSpeed(), 1.0f);
    Step();
    EXPECT_FLOAT_EQ(movement()->CurrentSpeed(), 1.0f);
    Step(30);
    input.move = {0, 0};
    int moving = 0;
    float glide = 0.0f;
    for (int frame = 1; frame <= 30; ++frame) {
        Vector3 d = FrameStep();
        if (d.magnitude() > 1e-5f) {
            moving = frame;
            glide += d.z;
            EXPECT_NEAR(d.x, 0.0f, 1e-4f);
        }
    }
    // The last moving frame is the 14th; from the 15th (0.25 s) it stands still.
    EXPECT_EQ(moving, 14);
    // While gliding, the factor falls through 14/15, 13/15 and so on to 1/15. These add up to 7,
    // so the glide is as long as seven frames at full speed.
    EXPECT_NEAR(glide, 2.5f * kDt * 7.0f, 0.005f);
    EXPECT_FLOAT_EQ(movement()->CurrentSpeed(), 0.0f);
}

TEST_F(CharacterControllerMovementTest, InertiaWithoutAirControlStopsHorizontalMotionOnceAirborne) {
    data->SetMoveInertia(true);
    Spawn({0, 0, 0});
    input.move = {0, 1};
    Step(30);
    input.Jump();
    // The take-off frame must pass before measuring, as it still carries the body forward.
    Step();  // take-off: the last grounded displacement
    ASSERT_FALSE(player->CharacterController()->isGrounded());
    for (int i = 0; i < 10; ++i) {
        Vector3 d = FrameStep();
        EXPECT_LT(d.magnitude(), 1e-5f) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(movement()->CurrentSpeed(), 0.0f);
}

TEST_F(CharacterControllerMovementTest, WithoutInertiaOrAirControlTheTakeOffVelocityHoldsWhileTurning) {
    Spawn({0, 0, 0});
    input.move = {0, 1};
    Step(5);
    input.Jump();
    Step(3);
    ASSERT_FALSE(player->CharacterController()->isGrounded());
    // The look input turns the body by 90 degrees in one frame and is then cleared, or it would go
    // on turning.
    input.horizontalLook = 90.0f;
    Step();
    input.horizontalLook = 0.0f;
    // The body now faces +x and the stick points to its right, which is -z. Continued motion along
    // +z therefore shows that neither of them steers the flight.
    input.move = {1, 0};
    Vector3 d = FrameStep();
    EXPECT_NEAR(d.z, 2.5f * kDt, 1e-3f);
    EXPECT_NEAR(d.x, 0.0f, 1e-4f);
}

TEST_F(CharacterControllerMovementTest, AirControlTurnsTheFlightWithTheBodyAtTheTakeOffSpeed) {
    data->SetAirControl(true);
    data->SetMoveInertia(true);
    Spawn({0, 0, 0});
    input.move = {0, 1};
    Step(30);
    input.Jump();
    Step(3);
    ASSERT_FALSE(player->CharacterController()->isGrounded());
    input.horizontalLook = 90.0f;
    Step();
    input.horizontalLook = 0.0f;
    // The stick is released, so the speed can only come from the take-off; the direction alone
    // follows the body, now facing +x.
    input.move = {0, 0};
    Vector3 d = FrameStep();
    EXPECT_NEAR(d.x, 2.5f * kDt, 1e-3f);
    EXPECT_NEAR(d.z, 0.0f, 1e-4f);
}

TEST_F(CharacterControllerMovementTest, LandingSetsTheVerticalSpeedToMinusOneHundredthThenJumpSetsTheForce) {
    Spawn({0, 0, 0});
    input.Jump();
    // This frame lifts the body off; without it the wait below would end at once on the ground it
    // started from.
    Step();
    ASSERT_TRUE(StepUntil([&] { return player->CharacterController()->isGrounded(); }, 120));
    Step();
    EXPECT_FLOAT_EQ(movement()->VerticalSpeed(), -0.01f);
    // The jump sets the vertical speed at the moment of the press, before the next frame, so no
    // Step is needed here.
    input.Jump();
    EXPECT_FLOAT_EQ(movement()->VerticalSpeed(), 5.0f);
}

TEST_F(CharacterControllerMovementTest, AJumpPressedOnTheLandingFrameStillTakesOff) {
    // Spawning drops the body onto the floor: the next frame is its first grounded one.
    Spawn({0, 0.5f, 0}, 0.0f, false);
    ASSERT_TRUE(StepUntil([&] { return player->CharacterController()->isGrounded(); }, 60));
    input.Jump();
    Step();
    EXPECT_FALSE(player->CharacterController()->isGrounded());
    // After one frame, the jump speed of 5 has lost only a little to gravity; resting on the floor
    // it would be about zero.
    EXPECT_GT(movement()->VerticalSpeed(), 4.0f);
    EXPECT_GT(pos().y, 0.05f);
}

TEST_F(CharacterControllerMovementTest, InTheAirWalkingIntentsAreIgnoredUnlessGravityIsLocked) {
    Spawn({0, 3, 0}, 0.0f, false);
    Step();
    ASSERT_FALSE(player->CharacterController()->isGrounded());
    player->Movement()->MoveHorizontal({1, 0, 0}, 4.0f);
    // The intent was dropped, not stored for the landing.
    EXPECT_EQ(movement()->MoveDirection(), Vector3());
    player->Movement()->SetIsLockGravity(true);
    player->Movement()->MoveHorizontal({1, 0, 0}, 4.0f);
    // The stored direction already includes the speed: 1 times 4.
    EXPECT_NEAR(movement()->MoveDirection().x, 4.0f, 1e-5f);
    // No gravity while locked: the vertical speed stays.
    player->Movement()->MoveVertical({0, 0, 0}, 1.0f);
    Step(10);
    // The earlier falling speed was cleared by MoveVertical, and ten locked frames add nothing to
    // it.
    EXPECT_FLOAT_EQ(movement()->VerticalSpeed(), 0.0f);
}

TEST_F(CharacterControllerMovementTest, WalksUpTheStepAndTheSlope) {
    Spawn({4, 0, 1.5f});
    input.move = {0, 1};
    // 60 frames at 2.5 units per second are 2.5 units of walking, from z = 1.5 to nearly 4.
    // Passing 3.5 means that the step did not stop the body.
    Step(60);
    EXPECT_NEAR(pos().y, 0.25f + 0.021f, 0.02f);
    EXPECT_GT(pos().z, 3.5f);

    // A second spawn in the same test starts the slope from its own place, with the stick set
    // again.
    Spawn({8, 0, 1.0f});
    input.move = {0, 1};
    Step(100);
    EXPECT_GT(pos().y, 0.8f);
}

}  // namespace
