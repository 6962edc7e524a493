/*
 * Walks, climbs and drops a player on the scene's ladder and checks position, yaw, gravity lock,
 * sound and active state frame by frame. Most cases enter through the trigger by WalkOntoTheLadder
 * and then steer by writing to the shared input, which later Steps read. Entering by hand takes
 * two calls in order, ChangeState and then ClimbUp with the ladder. A climb ends either at the
 * top, with a forward push, or at the bottom under downward input, without motion.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerTestScene.h"
#include "platform/core/GameObject.h"
#include "player/LadderArea.h"
#include "player/camera/VeskPlayerRotation.h"
#include "player/movement/CharacterControllerMovement.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskLadderMovement.h"
#include "player/states/VeskMovement.h"

using namespace engine;
using Vesk::MoveConditions;

namespace {

// Expected distances count one Step as 1/60 s, so 30 Steps are half a second.
constexpr float kDt = 1.0f / 60.0f;

class VeskLadderMovementTest : public test::PlayerSceneTest {
protected:
    void SetUp() override {
        PlayerSceneTest::SetUp();
        data->SetMoveInertia(false);
        // Find has to return the ladder object here, so the base SetUp must have run before.
        ladder = GameObject::Find("Ladder")->GetComponent<Vesk::LadderArea>();
    }
    Vesk::PlayerStateMachine* machine() { return player->StateMachine(); }
    Vesk::VeskLadderMovement* ladderState() { return machine()->LadderMovementState(); }
    // The unchecked cast holds only while the player's Movement() is a
    // CharacterControllerMovement.
    Vesk::Movement::CharacterControllerMovement* movement() {
        return static_cast<Vesk::Movement::CharacterControllerMovement*>(player->Movement());
    }
    Vector3 pos() { return player->transform()->position(); }
    // Reads back within 0 to 360: a heading of -90 comes out as 270.
    float yaw() { return player->transform()->eulerAngles().y; }
    // Walks from in front of the ladder into its trigger.
    void WalkOntoTheLadder() {
        // Yaw -90 faces -x, so forward input covers the one unit to the ladder line at x = -19.6.
        Spawn({-18.6f, 0, 0}, -90.0f);
        input.move = {0, 1};
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(StepUntil([&] { return machine()->CurrentState() == ladderState(); }, 60));
        input.move = {0, 0};
    }
    Vesk::LadderArea* ladder = nullptr;
};

TEST_F(VeskLadderMovementTest, TheLadderMeasuresItsEndsAndFindsTheGroundBelowItsOuterEdge) {
    EXPECT_NEAR(ladder->StartLadderPosition.y, 0.0f, 1e-4f);
    EXPECT_NEAR(ladder->EndLadderPosition.y, 4.2f, 1e-4f);
    EXPECT_NEAR(ladder->EndCenterCornerPosition.x, -19.6f, 1e-4f);
    Vector3 bottom = ladder->BottomLadderPosition();
    EXPECT_NEAR(bottom.x, -19.6f, 1e-4f);
    EXPECT_NEAR(bottom.y, 0.0f, 1e-4f);
    EXPECT_NEAR(bottom.z, 0.0f, 1e-4f);
    // The bottom check accepts 0.05 either way, while the top check has no slack below 4.2.
    EXPECT_TRUE(ladder->IsBottomPosition({0, 0.05f, 0}));
    EXPECT_TRUE(ladder->IsBottomPosition({0, -0.05f, 0}));
    EXPECT_FALSE(ladder->IsBottomPosition({0, 0.06f, 0}));
    EXPECT_TRUE(ladder->IsEndLadderPosition({0, 4.2f, 0}));
    EXPECT_FALSE(ladder->IsEndLadderPosition({0, 4.19f, 0}));
}

TEST_F(VeskLadderMovementTest, EnteringLocksGravitySlidesOntoTheLineAndFacesTheLadder) {
    WalkOntoTheLadder();
    EXPECT_TRUE(player->Movement()->IsLockGravity());
    EXPECT_FLOAT_EQ(ladderState()->clingPlayerRotation, -90.0f);
    // Holding still: silent and hanging in place.
    float y = pos().y;
    // The height was sampled before the slide finished, so the slide may change x and z only.
    Step(30);
    EXPECT_EQ(player->CurrentMoveCondition(), MoveConditions::Climb);
    EXPECT_FLOAT_EQ(pos().y, y);
    EXPECT_FALSE(player->AudioSource()->isPlaying());
    EXPECT_NEAR(pos().x, -19.6f, 1e-4f);
    EXPECT_NEAR(pos().z, 0.0f, 1e-4f);
    EXPECT_NEAR(yaw(), 270.0f, 0.01f);
}

TEST_F(VeskLadderMovementTest, HalfTheStickClimbsAtFullSpeedWithTheClimbSound) {
    WalkOntoTheLadder();
    input.move = {0, 0.5f};
    Step();
    EXPECT_TRUE(player->AudioSource()->isPlaying());
    float y = pos().y;
    Step(30);
    // Full speed gives 2.0 * 0.5 s = 1 unit; scaling by the stick would give 0.5.
    EXPECT_NEAR(pos().y - y, 2.0f * 30 * kDt, 1e-3f);
    EXPECT_TRUE(player->AudioSource()->isPlaying());
    input.move = {0, 0};
    Step();
    EXPECT_FALSE(player->AudioSource()->isPlaying());
}

TEST_F(VeskLadderMovementTest, AtTheTopTheClimberStepsOffForwardAt35AndLandsOnTheLedge) {
    WalkOntoTheLadder();
    input.horizontalLook = 20.0f;  // a look offset: the heading after the exit keeps it
    Step();
    input.horizontalLook = 0.0f;
    // With the Step before, 16 frames outlast the 0.2 s (12 frame) turn onto the ladder.
    Step(15);
    input.move = {0, 1};
    // Climbing 4.2 at 2 per second takes about 126 frames, so 200 leaves room.
    ASSERT_TRUE(StepUntil([&] { return machine()->CurrentState() == machine()->MovementState(); }, 200));
    EXPECT_GE(pos().y, 4.2f);
    EXPECT_FALSE(player->Movement()->IsLockGravity());
    EXPECT_FLOAT_EQ(player->playerRotation()->LookDirection, -90.0f + 20.0f);
    // Gravity back and the step-off speed along the climbing heading.
    input.move = {0, 0};
    Vector3 before = pos();
    Step();
    Vector3 d = pos() - before;
    // Gravity already acts in this frame, so only the horizontal part is compared with 3.5 / 60 =
    // 0.058.
    d.y = 0.0f;
    EXPECT_NEAR(d.magnitude(), 3.5f * kDt, 1e-3f);
    Vector3 heading = Quaternion::Euler(0, -70.0f, 0) * Vector3::forward();
    EXPECT_NEAR(d.normalized().x, heading.x, 0.01f);
    EXPECT_NEAR(d.normalized().z, heading.z, 0.01f);
    EXPECT_LT(movement()->VerticalSpeed(), 0.0f);
    ASSERT_TRUE(StepUntil([&] { return player->CharacterController()->isGrounded(); }, 60));
    EXPECT_NEAR(pos().y, 4.02f, 0.02f);
    EXPECT_LT(pos().x, -20.0f);
}

TEST_F(VeskLadderMovementTest, PressingDownAtTheBottomExitsWithNoMotion) {
    WalkOntoTheLadder();
    input.move = {0, 1};
    // Half a second lifts the player about 1 unit, well out of the 0.05 bottom zone, so the exit
    // below comes from climbing back down.
    Step(30);
    ASSERT_GT(pos().y, 0.9f);
    input.move = {0, -1};
    ASSERT_TRUE(StepUntil([&] { return machine()->CurrentState() == machine()->MovementState(); }, 120));
    EXPECT_NEAR(pos().y, 0.021f, 0.01f);
    EXPECT_FALSE(player->Movement()->IsLockGravity());
    EXPECT_EQ(movement()->MoveDirection(), Vector3());
    EXPECT_FALSE(player->AudioSource()->isPlaying());
    // Up or no input at the bottom keeps climbing or holding.
    machine()->ChangeState(ladderState());
    // The player is still in the bottom zone; without downward input that alone must not end the
    // climb.
    ladderState()->ClimbUp(ladder);
    input.move = {0, 0};
    Step(10);
    EXPECT_EQ(machine()->CurrentState(), ladderState());
}

TEST_F(VeskLadderMovementTest, SidewaysLookStopsSixtyDegreesEitherSideOfTheLadder) {
    WalkOntoTheLadder();
    input.horizontalLook = 25.0f;
    // 20 frames of 25 degrees ask for 500, and the offset is held at 60.
    Step(20);  // past the 0.2 s turn onto the ladder
    EXPECT_FLOAT_EQ(ladderState()->localLookDirection, 60.0f);
    EXPECT_NEAR(yaw(), 270.0f + 60.0f, 0.01f);
    input.horizontalLook = -25.0f;
    Step(20);
    EXPECT_FLOAT_EQ(ladderState()->localLookDirection, -60.0f);
    EXPECT_NEAR(yaw(), 270.0f - 60.0f, 0.01f);
}

TEST_F(VeskLadderMovementTest, EnteringFromAboveTheTopEndsTheClimbOnTheFirstFrame) {
    // 4.3 is already over the 4.2 end, so the end check passes without any climbing input.
    Spawn({-19.6f, 4.3f, 0}, -90.0f, false);
    ASSERT_TRUE(machine()->ChangeState(ladderState()));
    ladderState()->ClimbUp(ladder);
    Step();
    EXPECT_EQ(machine()->CurrentState(), machine()->MovementState());
    EXPECT_FALSE(player->Movement()->IsLockGravity());
    EXPECT_NEAR(movement()->MoveDirection().x, -3.5f, 1e-3f);
}

TEST_F(VeskLadderMovementTest, JumpAndSitAreIgnoredWhileClimbing) {
    WalkOntoTheLadder();
    input.Jump();
    input.Sit();
    // No Step is needed: in other states these presses switch state inside the call.
    EXPECT_EQ(machine()->CurrentState(), ladderState());
}

}  // namespace
