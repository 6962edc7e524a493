/*
 * Crouches and stands the player up, checking capsule height, feet, eye, sound, announced
 * conditions and state. A Sit press takes effect inside the call, while the height follows over
 * later Steps through the blend t. On standing up, isSit clears first and the sit state stays
 * active until the full height is back. An obstacle overhead makes the press do nothing, and
 * leaving for another state restores the height at once but keeps t.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlayerTestScene.h"
#include "player/camera/VeskCameraRotation.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskLadderMovement.h"
#include "player/states/VeskMovement.h"
#include "player/states/VeskSit.h"
#include "player/utils/CharacterControllerExtensions.h"

using namespace engine;
using Vesk::MoveConditions;

namespace {

class VeskSitTest : public test::PlayerSceneTest {
protected:
    void SetUp() override {
        PlayerSceneTest::SetUp();
        data->SetMoveInertia(false);
    }
    Vesk::PlayerStateMachine* machine() { return player->StateMachine(); }
    Vesk::VeskSit* sit() { return machine()->SitState(); }
    float height() { return player->CharacterController()->height(); }
    // Relocates the controller directly, so a crouched player can be put under the beam without
    // walking there.
    void MoveTo(Vector3 p) { Vesk::Utils::CharacterControllerExtensions::Transfer(*player->CharacterController(), p); }
};

TEST_F(VeskSitTest, CrouchingBlendsDownAndStandingUpLeavesOnlyAtTheExactStandingHeight) {
    Spawn({0, 0, 0});
    input.Sit();
    ASSERT_EQ(machine()->CurrentState(), sit());
    EXPECT_TRUE(sit()->isSit);
    EXPECT_EQ(player->CurrentMoveCondition(), MoveConditions::Sit);
    EXPECT_TRUE(player->AudioSource()->isPlaying());
    EXPECT_FLOAT_EQ(sit()->standHeight, 2.0f);
    // 4 per second: fully down after 15 frames; the feet stay on the floor.
    Step(15);
    // 15 frames * 4 / 60 = 1, the whole blend, which takes the height from 2 to 1.
    EXPECT_FLOAT_EQ(height(), 1.0f);
    Step(20);
    EXPECT_NEAR(player->transform()->position().y, 0.021f, 0.01f);

    input.Sit();
    EXPECT_FALSE(sit()->isSit);
    int frames = 0;
    // The exact comparison is intended: a blend ending a rounding error short of standHeight would
    // run to 60 frames and fail the count below.
    while (height() != sit()->standHeight && frames < 60) {
        Step();
        ++frames;
        ASSERT_EQ(machine()->CurrentState(), sit()) << "frame " << frames;
    }
    EXPECT_EQ(frames, 15);
    // Full height is reached on frame 15 while still in the sit state; the change comes one frame
    // later.
    Step();
    EXPECT_EQ(machine()->CurrentState(), machine()->MovementState());
    EXPECT_FLOAT_EQ(height(), 2.0f);
}

TEST_F(VeskSitTest, CrouchingAndStandingUpKeepTheFeetOnTheFloorAndNeverFall) {
    Spawn({0, 0, 0});
    Transform* holder = player->cameraRotation->transform();
    const float standEye = holder->localPosition().y;
    const float floorY = player->transform()->position().y;
    std::vector<MoveConditions> announced;
    player->OnMoveCondition += [&](MoveConditions c) { announced.push_back(c); };
    auto bottom = [&] { return Vesk::Utils::CharacterControllerExtensions::GetUnderPosition(*player->CharacterController()).y; };
    const float standBottom = bottom();

    input.Sit();
    for (int i = 0; i < 30; ++i) {
        Step();
        ASSERT_TRUE(player->CharacterController()->isGrounded()) << "frame " << i;
        // Shrinking from 2 to 1 around a fixed centre would lift the feet by 0.5, so the capsule's
        // bottom is checked as well as the transform.
        ASSERT_NEAR(bottom(), standBottom, 0.005f) << "frame " << i;
        ASSERT_NEAR(player->transform()->position().y, floorY, 0.005f) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(height(), 1.0f);
    // The eye came down with the top of the capsule.
    EXPECT_NEAR(holder->localPosition().y, standEye - 1.0f, 1e-4f);

    input.Sit();
    for (int i = 0; i < 30; ++i) {
        Step();
        ASSERT_NEAR(player->transform()->position().y, floorY, 0.005f) << "frame " << i;
    }
    EXPECT_EQ(machine()->CurrentState(), machine()->MovementState());
    EXPECT_NEAR(holder->localPosition().y, standEye, 1e-4f);
    EXPECT_NEAR(bottom(), standBottom, 0.005f);
    // The press that stands the player up announces nothing itself; Idle comes with the return to
    // movement. Any brief fall would show up as an extra entry.
    EXPECT_EQ(announced, (std::vector<MoveConditions>{MoveConditions::Sit, MoveConditions::Idle}));
}

TEST_F(VeskSitTest, CrouchedWalkingUsesTheCrouchSpeed) {
    Spawn({0, 0, 0});
    input.Sit();
    // Lets the 15 frame blend finish before the speed is measured.
    Step(40);
    input.move = {0, 1};
    Step();
    float z = player->transform()->position().z;
    Step(30);
    EXPECT_NEAR(player->transform()->position().z - z, 1.5f * 0.5f, 0.01f);
}

TEST_F(VeskSitTest, SitUnderALowObstacleDoesNothingAndTheCrouchHolds) {
    Spawn({-8, 0, -1});
    input.Sit();
    // Also lets the crouch sound run out, so that silence after the refused press proves it played
    // nothing.
    Step(40);
    ASSERT_FALSE(player->AudioSource()->isPlaying());
    MoveTo({-8, player->transform()->position().y, 4});  // under the beam, 0.4 above the crouched head
    Step();
    MoveConditions before = player->CurrentMoveCondition();
    int announced = 0;
    player->OnMoveCondition += [&](MoveConditions) { ++announced; };
    // Standing needs 1 unit more height and only 0.4 is free.
    input.Sit();
    EXPECT_TRUE(sit()->isSit);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(player->CurrentMoveCondition(), before);
    EXPECT_FALSE(player->AudioSource()->isPlaying());
    Step(30);
    EXPECT_FLOAT_EQ(height(), 1.0f);
    EXPECT_EQ(machine()->CurrentState(), sit());

    // Out in the open the same press stands the player up.
    MoveTo({-8, player->transform()->position().y, -1});
    // No Step follows the move: the overhead check is made inside the press, at the new position.
    input.Sit();
    EXPECT_FALSE(sit()->isSit);
    EXPECT_EQ(player->CurrentMoveCondition(), MoveConditions::Sit);
}

TEST_F(VeskSitTest, LeavingTheCrouchForALadderRestoresTheHeightAndKeepsTheBlend) {
    Spawn({0, 0, 0});
    input.Sit();
    Step(6);
    float t = sit()->t;
    // 6 * 4 / 60 = 0.4, a height of 1.6 when the crouch is interrupted.
    ASSERT_NEAR(t, 0.4f, 1e-4f);
    ASSERT_TRUE(machine()->ChangeState(machine()->LadderMovementState()));
    EXPECT_FLOAT_EQ(height(), 2.0f);
    EXPECT_FALSE(sit()->isSit);
    EXPECT_FLOAT_EQ(sit()->t, t);
    // The next crouch starts from the kept blend.
    ASSERT_TRUE(machine()->ChangeState(machine()->MovementState()));
    input.Sit();
    Step();
    // One frame on, t is 0.4 + 0.067 = 0.467 and the height 1.533; a blend restarted from zero
    // would give 1.933.
    EXPECT_NEAR(height(), 2.0f - (t + 4.0f / 60.0f), 1e-4f);
}

}  // namespace
