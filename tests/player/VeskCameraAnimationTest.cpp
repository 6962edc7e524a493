/*
 * Checks which state the camera's Animator enters on landing and jumping, and how its Move
 * parameter follows walking and running. The tests spawn the player, steer him through the fake
 * input and read the Animator after some frames.
 */
#include <gtest/gtest.h>

#include "PlayerTestScene.h"
#include "platform/animation/Animator.h"
#include "player/camera/VeskCameraAnimation.h"
#include "player/camera/VeskCameraRotation.h"

using namespace engine;
using Vesk::MoveConditions;

namespace {

class VeskCameraAnimationTest : public test::PlayerSceneTest {
protected:
    void SetUp() override {
        PlayerSceneTest::SetUp();
        data->SetMoveInertia(false);
    }
    Animator* animator() { return player->cameraRotation->GetComponent<Animator>(); }
    Vesk::VeskCameraAnimation* animation() { return player->cameraRotation->GetComponent<Vesk::VeskCameraAnimation>(); }
    // Walks off an edge and reports whether the landing animation started on landing.
    bool LandingAnimationAfterWalkingOff(Vector3 start) {
        Spawn(start);
        input.move = {0, 1};
        // Each wait gives up after 120 frames, two seconds, and the helper then returns false.
        if (!StepUntil([&] { return !player->CharacterController()->isGrounded(); }, 120)) return false;
        // Cleared in the air so that the player lands without walking on, which leaves the landing
        // state to be read undisturbed.
        input.move = {0, 0};
        if (!StepUntil([&] { return player->CharacterController()->isGrounded(); }, 120)) return false;
        Step();  // the landing is announced
        EXPECT_NE(player->CurrentMoveCondition(), MoveConditions::Fall);
        return animator()->GetCurrentAnimatorStateInfo(0).IsName("Fell");
    }
};

TEST_F(VeskCameraAnimationTest, AShortDropLandsWithoutTheLandingAnimation) {
    // 1 m: about 0.37 s in the air.
    EXPECT_FALSE(LandingAnimationAfterWalkingOff({-12.5f, 1.0f, 2.0f}));
    // The fall timer is back at 0 after a landing, whether or not the animation played. Otherwise
    // a later short drop would start with old time on it.
    EXPECT_FLOAT_EQ(animation()->fallTime, 0.0f);
}

TEST_F(VeskCameraAnimationTest, AFallOfMoreThanSixTenthsOfASecondPlaysTheLandingAnimation) {
    // 4 m: about 0.73 s in the air.
    EXPECT_TRUE(LandingAnimationAfterWalkingOff({-23.0f, 4.0f, 2.0f}));
    EXPECT_FLOAT_EQ(animation()->fallTime, 0.0f);
}

TEST_F(VeskCameraAnimationTest, TheMoveBlendFollowsWalkingAndRunningAndAJumpTriggersTheJump) {
    Spawn({0, 0, 0});
    input.move = {0, 1};
    Step(120);
    // The blend value is 0 standing, 0.5 walking and 1 running, and is compared exactly. The
    // Animator's Move eases towards it, hence the 120 frames and the tolerance.
    EXPECT_FLOAT_EQ(animation()->blendAnimation, 0.5f);
    EXPECT_NEAR(animator()->GetFloat("Move"), 0.5f, 0.01f);
    input.sprint = true;
    Step(120);
    EXPECT_FLOAT_EQ(animation()->blendAnimation, 1.0f);
    EXPECT_NEAR(animator()->GetFloat("Move"), 1.0f, 0.01f);
    input.sprint = false;
    input.move = {0, 0};
    // Two frames are enough for the blend value, but Move may still be easing down and is not
    // checked here.
    Step(2);
    EXPECT_FLOAT_EQ(animation()->blendAnimation, 0.0f);
    input.Jump();
    Step();
    EXPECT_TRUE(animator()->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
}

}  // namespace
