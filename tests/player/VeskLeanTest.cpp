/*
 * Holds and releases the lean input and checks the camera holder's sideways offset and roll, along
 * with the player's state and speed. The lean state and its camera module are separate: the state
 * follows the input at once, while the module blends the camera over 120 frames and goes on
 * blending after the state is left. A wall on the lean side holds the camera upright without
 * ending the state.
 */
#include <gtest/gtest.h>

#include "PlayerTestScene.h"
#include "player/camera/CameraModuleManager.h"
#include "player/camera/LeanCamera.h"
#include "player/camera/RunFovCameraEffect.h"
#include "player/camera/VeskCameraRotation.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskLean.h"
#include "player/states/VeskMovement.h"

using namespace engine;
using Vesk::MoveConditions;

namespace {

class VeskLeanTest : public test::PlayerSceneTest {
protected:
    void SetUp() override {
        PlayerSceneTest::SetUp();
        data->SetMoveInertia(false);
    }
    Vesk::PlayerStateMachine* machine() { return player->StateMachine(); }
    Transform* holder() { return player->cameraRotation->transform(); }
    // Maps the 0 to 360 angle to a signed one, so 330 becomes -30 and a small roll either way
    // stays near zero.
    float roll() {
        float z = holder()->localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
};

TEST_F(VeskLeanTest, TheLeanModuleRunsAfterTheFieldOfViewModuleFromTheStart) {
    Spawn({0, 0, 0});
    const auto& modules = player->cameraRotation->CameraModuleManager()->modules();
    // Fatal, because the next lines index both entries.
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_NE(dynamic_cast<Vesk::Camera::RunFovCameraEffect*>(modules[0].get()), nullptr);
    EXPECT_EQ(modules[1].get(), machine()->LeanState()->LeanCamera());
}

TEST_F(VeskLeanTest, LeaningEasesToTheFullOffsetAndRollInTwoSecondsThenBackWhenReleased) {
    Spawn({0, 0, 0});
    input.lean = -1.0f;
    Step();
    ASSERT_EQ(machine()->CurrentState(), machine()->LeanState());
    EXPECT_EQ(player->CurrentMoveCondition(), MoveConditions::Lean);
    Step(59);
    // Halfway through the blend it is already most of the way over (it eases out).
    EXPECT_LT(holder()->localPosition().x, -0.2f);
    // 1 + 59 + 61 = 121 frames, one more than the two seconds need.
    Step(61);
    EXPECT_NEAR(holder()->localPosition().x, -0.3f, 1e-5f);
    EXPECT_NEAR(roll(), 30.0f, 1e-3f);
    EXPECT_NEAR(holder()->localPosition().y, 1.7f, 1e-5f);

    input.lean = 0.0f;
    Step();
    EXPECT_EQ(machine()->CurrentState(), machine()->MovementState());
    // The state has already changed, yet one frame later the camera is still near -0.3: the return
    // is blended, not snapped.
    EXPECT_LT(holder()->localPosition().x, -0.25f);
    Step(121);
    EXPECT_NEAR(holder()->localPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(roll(), 0.0f, 1e-3f);
}

TEST_F(VeskLeanTest, AWallWithinReachOnTheLeanSideKeepsTheCameraUpright) {
    // Wall face at x = 12, the body's centre 0.4 from it: the 0.55 probe reaches it.
    Spawn({11.6f, 0, 0});
    input.lean = 1.0f;
    // 150 frames exceed a full blend, so an offset of zero means blocked, not late.
    Step(150);
    EXPECT_EQ(machine()->CurrentState(), machine()->LeanState());
    EXPECT_FLOAT_EQ(holder()->localPosition().x, 0.0f);
    EXPECT_NEAR(roll(), 0.0f, 1e-4f);
    // The other side is free.
    input.lean = -1.0f;
    Step(121);
    EXPECT_NEAR(holder()->localPosition().x, -0.3f, 1e-5f);
}

TEST_F(VeskLeanTest, ReachingAWallMidLeanPullsTheCameraBackUpright) {
    Spawn({11.0f, 0, 0});
    input.lean = 1.0f;
    Step(60);
    ASSERT_GT(holder()->localPosition().x, 0.2f);
    // From x = 11.0 the 0.55 probe meets the wall at 12 once x passes 11.45; 20 frames at 2 per
    // second ask for 0.67. The lean input stays held, so only the wall can bring the camera back.
    input.move = {1, 0};  // sidestep toward the wall at the lean speed
    Step(20);
    input.move = {0, 0};
    auto* lean = machine()->LeanState()->LeanCamera();
    EXPECT_TRUE(lean->IsZeroLean() || std::abs(lean->BlendLeanDirection()) < 0.01f);
    Step(150);
    EXPECT_NEAR(holder()->localPosition().x, 0.0f, 0.003f);
}

TEST_F(VeskLeanTest, LeaningWalksAtTheLeanSpeed) {
    Spawn({0, 0, 0});
    input.lean = 1.0f;
    input.move = {0, 1};
    // This frame enters the lean state and is left out of the measured half second.
    Step();
    float z = player->transform()->position().z;
    Step(30);
    EXPECT_NEAR(player->transform()->position().z - z, 2.0f * 0.5f, 0.01f);
}

}  // namespace
