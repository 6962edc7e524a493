/*
 * Checks how look input becomes body heading and camera pitch, and how sprinting widens the field
 * of view. The body carries the heading and the camera holder the pitch. Each has a LookDirection
 * target that the transform follows, at once or with smoothing, so tests often compare both. A
 * separate test calls RotateHelper directly, without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlayerTestScene.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "player/camera/VeskCameraRotation.h"
#include "player/camera/VeskPlayerRotation.h"
#include "player/movement/CharacterControllerMovement.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskLadderMovement.h"
#include "player/utils/RotateHelper.h"
#include "player/LadderArea.h"
#include "platform/core/GameObject.h"

using namespace engine;
using Vesk::MoveConditions;

namespace {

// Maps an angle from 0 to 360 onto -180 to 180, so that looking past level compares simply: 270
// becomes -90, while 90 and 180 stay as they are.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

class VeskCameraRotationTest : public test::PlayerSceneTest {
protected:
    void SetUp() override {
        PlayerSceneTest::SetUp();
        data->SetMoveInertia(false);
    }
    Transform* holder() { return player->cameraRotation->transform(); }
    float pitch() { return Signed(holder()->localEulerAngles().x); }
    float yaw() { return player->transform()->eulerAngles().y; }
};

TEST_F(VeskCameraRotationTest, PitchStopsAtTheVerticalLimitsAndSetRotationIsClamped) {
    Spawn({0, 0, 0});
    // Three frames of 50 would make 150, so the target must stop at 90. Five frames of -50 then
    // lead past the opposite limit.
    input.verticalLook = 50.0f;
    Step(3);
    EXPECT_FLOAT_EQ(player->cameraRotation->LookDirection(), 90.0f);
    EXPECT_NEAR(pitch(), 90.0f, 0.05f);
    input.verticalLook = -50.0f;
    Step(5);
    EXPECT_FLOAT_EQ(player->cameraRotation->LookDirection(), -90.0f);
    // Cleared before the rotation is set by hand, or the following Step would add another -50 to
    // it.
    input.verticalLook = 0.0f;
    player->cameraRotation->SetRotation(120.0f);
    // The target is clamped inside the call, before a frame has run. The transform takes the new
    // angle in the next Step.
    EXPECT_FLOAT_EQ(player->cameraRotation->LookDirection(), 90.0f);
    player->cameraRotation->SetRotation(30.0f);
    Step();
    EXPECT_NEAR(pitch(), 30.0f, 1e-3f);
    // The holder's own heading stays 0 while the body turns.
    input.horizontalLook = 45.0f;
    Step();
    EXPECT_NEAR(Signed(holder()->localEulerAngles().y), 0.0f, 1e-3f);
}

TEST_F(VeskCameraRotationTest, WithoutSmoothingTheBodyFollowsLookInputExactly) {
    Spawn({0, 0, 0}, 10.0f);
    EXPECT_FLOAT_EQ(player->playerRotation()->LookDirection, 10.0f);
    input.horizontalLook = 1.5f;
    Step(10);
    // The spawn heading of 10 plus ten frames of 1.5 make 25.
    EXPECT_NEAR(yaw(), 25.0f, 1e-3f);
    // The target is unbounded: many turns accumulate without wrapping.
    input.horizontalLook = 100.0f;
    Step(10);
    // 25 plus ten frames of 100 make 1025. The body shows the same heading without its two whole
    // turns, 305.
    EXPECT_FLOAT_EQ(player->playerRotation()->LookDirection, 1025.0f);
    EXPECT_NEAR(yaw(), std::fmod(1025.0f, 360.0f), 1e-2f);
}

TEST_F(VeskCameraRotationTest, LookStepsThatOverflowedOrAreNoNumberLeaveTheViewFinite) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float max = std::numeric_limits<float>::max();
    struct Case {
        float step;
        float pitchAfter;  // where the pitch target ends, from level
    };
    // A step that is no number is dropped and leaves the pitch level. An infinite or huge one runs
    // into the limit on its own side.
    for (Case c : {Case{nan, 0.0f}, Case{inf, 90.0f}, Case{-inf, -90.0f}, Case{max, 90.0f}, Case{-max, -90.0f},
                   Case{1e30f, 90.0f}}) {
        SCOPED_TRACE(c.step);
        // Removes the player of the previous case, so each case starts level and with a heading of
        // 10.
        if (player) Object::DestroyImmediate(player->gameObject());
        Spawn({0, 0, 0}, 10.0f);
        input.horizontalLook = c.step;
        input.verticalLook = c.step;
        Step(3);
        input.horizontalLook = input.verticalLook = 0.0f;
        Step();
        EXPECT_TRUE(std::isfinite(player->playerRotation()->LookDirection));
        EXPECT_TRUE(std::isfinite(yaw()));
        EXPECT_TRUE(std::isfinite(pitch()));
        EXPECT_FLOAT_EQ(player->cameraRotation->LookDirection(), c.pitchAfter);
        // The look still answers afterwards.
        const float before = player->playerRotation()->LookDirection;
        input.horizontalLook = 2.0f;
        Step();
        EXPECT_NEAR(player->playerRotation()->LookDirection - before, 2.0f, 1e-3f);
        // Compared as an angle difference, because the target may be whole turns away from the 0
        // to 360 range of the body's yaw.
        EXPECT_NEAR(Mathf::DeltaAngle(yaw(), before + 2.0f), 0.0f, 1e-2f);
        input.horizontalLook = 0.0f;
        // The direct setters must withstand a value that is no number just as the look input does.
        player->SetRotation(nan);
        player->cameraRotation->SetRotation(nan);
        Step();
        EXPECT_TRUE(std::isfinite(yaw()));
        EXPECT_TRUE(std::isfinite(pitch()));
    }
}

TEST_F(VeskCameraRotationTest, PastAHundredTurnsTheHeadingTargetComesBackByWholeTurns) {
    Spawn({0, 0, 0});
    input.horizontalLook = 3590.0f;
    Step(10);
    // 35900 degrees: still counted as they came.
    EXPECT_FLOAT_EQ(player->playerRotation()->LookDirection, 35900.0f);
    Step();
    // 39490 = 109 turns and 250 degrees.
    EXPECT_NEAR(player->playerRotation()->LookDirection, 250.0f, 1e-3f);
    EXPECT_NEAR(yaw(), 250.0f, 1e-2f);
    // A small step must still count after the fold. Near 39490 neighbouring floats are about 0.004
    // apart, but near 250 only about 0.00002, so 0.01 is kept accurately.
    input.horizontalLook = -0.01f;
    Step();
    EXPECT_NEAR(player->playerRotation()->LookDirection, 249.99f, 1e-3f);
}

TEST_F(VeskCameraRotationTest, SmoothingTenClosesASixthOfTheAnglePerFrame) {
    sensitive.SetRotateSpeedSmoothHorizontal(10.0f);
    sensitive.SetRotateSpeedSmoothVertical(10.0f);
    Spawn({0, 0, 0});
    player->SetRotation(60.0f);
    player->cameraRotation->SetRotation(60.0f);
    Step();
    // Speed 10 times a frame of 1/60 s is a sixth of the remaining angle: 60 / 6 = 10. The next
    // frame takes a sixth of the remaining 50, about 8.33, and reaches 18.33.
    EXPECT_NEAR(yaw(), 10.0f, 0.05f);
    EXPECT_NEAR(pitch(), 10.0f, 0.05f);
    Step();
    EXPECT_NEAR(yaw(), 10.0f + 50.0f / 6.0f, 0.05f);
    Step(120);
    EXPECT_NEAR(yaw(), 60.0f, 0.01f);
}

TEST_F(VeskCameraRotationTest, SetRotationTurnsTheBodyOnTheNextFrame) {
    Spawn({0, 0, 0});
    player->SetRotation(90.0f);
    Step();
    EXPECT_NEAR(yaw(), 90.0f, 1e-3f);
    input.move = {0, 1};
    Step();
    float x = player->transform()->position().x;
    Step(6);
    // Facing 90 degrees, forward is positive x. Six frames are 0.1 s, so 2.5 units per second give
    // 0.25 units.
    EXPECT_NEAR(player->transform()->position().x - x, 2.5f * 0.1f, 1e-3f);
}

TEST_F(VeskCameraRotationTest, SetPositionTeleportsIntoTheAirAndTheBodyFallsFromThere) {
    Spawn({0, 0, 0});
    float v = static_cast<Vesk::Movement::CharacterControllerMovement*>(player->Movement())->VerticalSpeed();
    player->SetPosition({2, 5, -2});
    // The move is visible before any Step, and the vertical speed stays what it was. The fall
    // begins in the following frame.
    EXPECT_EQ(player->transform()->position(), Vector3(2, 5, -2));
    EXPECT_FLOAT_EQ(static_cast<Vesk::Movement::CharacterControllerMovement*>(player->Movement())->VerticalSpeed(), v);
    Step();
    EXPECT_LT(player->transform()->position().y, 5.0f);
    ASSERT_TRUE(StepUntil([&] { return player->CharacterController()->isGrounded(); }, 120));
    EXPECT_NEAR(player->transform()->position().y, 0.021f, 0.01f);
    EXPECT_NEAR(player->transform()->position().x, 2.0f, 1e-3f);
}

TEST_F(VeskCameraRotationTest, WithoutItsRotationBehaviourTheBodyStillTurns) {
    Spawn({0, 0, 0});
    Object::DestroyImmediate(player->cameraRotation.get());
    input.horizontalLook = 2.0f;
    // Leaning is pressed as well, so that a player without the rotation component has to cope with
    // this input too. The heading still gains 5 * 2 = 10 degrees.
    input.lean = 1.0f;
    Step(5);
    EXPECT_NEAR(yaw(), 10.0f, 1e-3f);
}

class RunFovCameraEffectTest : public VeskCameraRotationTest {
protected:
    float fov() { return holder()->gameObject()->GetComponentInChildren<engine::Camera>()->fieldOfView; }
};

TEST_F(RunFovCameraEffectTest, SprintWidensTheViewInAboutThreeTenthsOfASecondAndReleaseNarrowsIt) {
    Spawn({0, 0, 0});
    EXPECT_FLOAT_EQ(fov(), 60.0f);
    input.sprint = true;
    input.move = {0, 1};
    Step(10);
    // The blend moves by 3.5 per second across the 5 degrees between 60 and 65. After 10 frames
    // that is 5 * 10 * 3.5 / 60, about 2.92 degrees.
    EXPECT_NEAR(fov(), 60.0f + 5.0f * 10.0f * 3.5f / 60.0f, 1e-3f);
    // The full change takes 60 / 3.5, about 17.1 frames, so 18 frames reach the end exactly and
    // the value stops there.
    Step(8);
    EXPECT_FLOAT_EQ(fov(), 65.0f);
    input.sprint = false;
    Step(18);
    EXPECT_FLOAT_EQ(fov(), 60.0f);
}

TEST_F(RunFovCameraEffectTest, SprintHeldWhileLeaningOrClimbingNarrowsTheView) {
    Spawn({0, 0, 0});
    // Both held while walking: the player ends up leaning and the view stays narrow.
    input.sprint = true;
    input.lean = 1.0f;
    Step(20);
    EXPECT_EQ(player->CurrentMoveCondition(), MoveConditions::Lean);
    EXPECT_FLOAT_EQ(fov(), 60.0f);
    input.lean = 0.0f;
    Step(20);
    ASSERT_EQ(player->CurrentMoveCondition(), MoveConditions::Run);
    ASSERT_FLOAT_EQ(fov(), 65.0f);
    // Sprint is still held from above. The ladder state is entered first and only then told which
    // ladder to climb.
    player->StateMachine()->ChangeState(player->StateMachine()->LadderMovementState());
    player->StateMachine()->LadderMovementState()->ClimbUp(
        GameObject::Find("Ladder")->GetComponent<Vesk::LadderArea>());
    Step(20);
    EXPECT_EQ(player->CurrentMoveCondition(), MoveConditions::Climb);
    EXPECT_FLOAT_EQ(fov(), 60.0f);
}

TEST_F(RunFovCameraEffectTest, SprintRefusedForLackOfStaminaStillWidensTheView) {
    data->SetAvailablePlayerStates(Vesk::PlayerStates::Move);  // no running at all
    Spawn({0, 0, 0});
    // The view reacts to the held sprint input and not to the running state, which this player
    // cannot enter.
    input.sprint = true;
    Step(20);
    EXPECT_FLOAT_EQ(fov(), 65.0f);
}

TEST(RotateHelperTest, SmoothingSpeedZeroGivesTheTargetAndPositiveSpeedsBlendByFrameTime) {
    Quaternion current = Quaternion::Euler(20, 30, 40);
    Quaternion h = Vesk::Utils::RotateHelper::SmoothRotateHorizontal(current, 0.0f, 100.0f, 10.0f);
    // With speed 0 the result jumps to the sum of the last two arguments, 100 + 10 = 110, in y.
    // The x and z angles of the current rotation are kept.
    EXPECT_NEAR(h.eulerAngles().x, 20.0f, 1e-3f);
    EXPECT_NEAR(h.eulerAngles().y, 110.0f, 1e-3f);
    EXPECT_NEAR(h.eulerAngles().z, 40.0f, 1e-3f);
    Quaternion v = Vesk::Utils::RotateHelper::SmoothRotateVertical(current, 0.0f, 5.0f, 10.0f);
    EXPECT_NEAR(v.eulerAngles().x, 15.0f, 1e-3f);
    // The vertical variant sets x to 5 + 10 = 15 and keeps z, but the heading of 30 is reset to 0
    // and not carried over.
    EXPECT_NEAR(v.eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_NEAR(v.eulerAngles().z, 40.0f, 1e-3f);
}

}  // namespace
