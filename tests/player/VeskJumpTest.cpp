#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerTestScene.h"
#include "player/movement/CharacterControllerMovement.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskJump.h"
#include "player/states/VeskMovement.h"
#include "player/states/VeskSit.h"
#include "player/utils/CharacterControllerExtensions.h"

using namespace engine;
using Vesk::MoveConditions;

namespace {

class VeskJumpTest : public test::PlayerSceneTest {
protected:
    Vesk::PlayerStateMachine* machine() { return player->StateMachine(); }
    float vertical() {
        return static_cast<Vesk::Movement::CharacterControllerMovement*>(player->Movement())->VerticalSpeed();
    }
    float y() { return player->transform()->position().y; }
    // Frames from the jump until the body stands again.
    int AirFrames(float& peak) {
        float start = y();
        peak = 0.0f;
        input.Jump();
        int frames = 0;
        do {
            Step();
            ++frames;
            peak = std::max(peak, y() - start);
        } while (!player->CharacterController()->isGrounded() && frames < 300);
        return frames;
    }
};

TEST_F(VeskJumpTest, AnOpenJumpRisesToTheHeightOfTheJumpForce) {
    Spawn({0, 0, 0});
    float peak = 0.0f;
    int frames = AirFrames(peak);
    // v = 5, g = 15: 0.83 high, 0.67 s in the air.
    EXPECT_NEAR(peak, 25.0f / 30.0f, 0.06f);
    EXPECT_NEAR(frames, 40, 2);
    Step();
    EXPECT_EQ(machine()->CurrentState(), machine()->MovementState());
}

TEST_F(VeskJumpTest, UnderALowCeilingTheFirstStillFrameDropsTheJumpSpeed) {
    // The ceiling is 0.28 above the head.
    Spawn({-4, 0, 0});
    float start = y();
    input.Jump();
    float previousY = y();
    float previousV = vertical();
    int stillFrame = -1;
    for (int frame = 0; frame < 30 && stillFrame < 0; ++frame) {
        Step();
        if (y() == previousY) {
            stillFrame = frame;
        } else if (frame > 0) {
            EXPECT_FLOAT_EQ(vertical(), previousV - 0.25f) << "frame " << frame;
        }
        previousY = y();
        previousV = vertical();
    }
    ASSERT_GE(stillFrame, 0);
    EXPECT_GT(vertical(), 3.0f);
    // The next frame sees the unchanged height: the speed is zeroed, one step of gravity follows.
    Step();
    EXPECT_FLOAT_EQ(vertical(), -0.25f);
    EXPECT_LT(y() - start, 0.3f);
    ASSERT_TRUE(StepUntil([&] { return player->CharacterController()->isGrounded(); }, 30));
    Step();
    EXPECT_EQ(machine()->CurrentState(), machine()->MovementState());
    EXPECT_NEAR(y(), start, 1e-4f);
}

TEST_F(VeskJumpTest, WithoutGroundUnderTheProbeThereIsNoTakeOffAndTheStateWaitsForALanding) {
    data->SetUnderRayDistance(0.01f);  // shorter than the gap the capsule keeps to the floor
    Spawn({-12.5f, 1.0f, 2.0f});
    input.Jump();
    EXPECT_EQ(machine()->CurrentState(), machine()->JumpState());
    EXPECT_FLOAT_EQ(vertical(), -0.01f);
    EXPECT_EQ(player->CurrentMoveCondition(), MoveConditions::Idle);
    Step(30);
    // Still grounded, still jumping: it is left only after being airborne and landing.
    EXPECT_EQ(machine()->CurrentState(), machine()->JumpState());
    EXPECT_TRUE(player->CharacterController()->isGrounded());
    // The jump sets no horizontal intent; the body is pushed off the ledge here.
    Vesk::Utils::CharacterControllerExtensions::Transfer(*player->CharacterController(), {-12.5f, 1.2f, 3.5f});
    ASSERT_TRUE(StepUntil([&] { return !player->CharacterController()->isGrounded(); }, 10));
    ASSERT_TRUE(StepUntil([&] { return player->CharacterController()->isGrounded(); }, 60));
    Step();
    EXPECT_EQ(machine()->CurrentState(), machine()->MovementState());
}

TEST_F(VeskJumpTest, SitWhileJumpingCrouches) {
    Spawn({0, 0, 0});
    input.Jump();
    Step(3);
    input.Sit();
    EXPECT_EQ(machine()->CurrentState(), machine()->SitState());
    EXPECT_TRUE(machine()->SitState()->isSit);
}

TEST_F(VeskJumpTest, TakeOffPlaysTheJumpSound) {
    Spawn({0, 0, 0});
    EXPECT_FALSE(player->AudioSource()->isPlaying());
    input.Jump();
    EXPECT_TRUE(player->AudioSource()->isPlaying());
}

}  // namespace
