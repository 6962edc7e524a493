/*
 * Drives a CharacterController through small scenes built from boxes, ramps and a mesh, and checks
 * where it ends up, which collision flags it reports and whether it counts as grounded. A test
 * typically builds the geometry, spawns the controller slightly above the floor and settles it,
 * because the later checks assume it already rests one skin width up. Motion then comes from
 * single Move calls or from Walk, which takes a velocity, a number of frames and a fall speed that
 * the caller keeps between calls. Expected positions are worked out from the geometry: a surface,
 * less the radius of 0.5, less the skin width.
 */
#include <cmath>

#include "PhysicsTestScene.h"

using namespace engine;

namespace test {
namespace {

class CharacterControllerTest : public PhysicsTest {};

TEST_F(CharacterControllerTest, SettlesOnTheFloorAboveItBySkinWidth) {
    MakeFloor(0.0f);
    CharacterController* cc = MakeController({0, 1, 0});
    Settle(cc, 30);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Below));
    EXPECT_NEAR(cc->transform()->position().y, cc->skinWidth(), 0.01f);
}

TEST_F(CharacterControllerTest, WalkingOnTheFloorStaysGrounded) {
    MakeFloor(0.0f);
    CharacterController* cc = MakeController({0, 0.1f, 0});
    Step();  // a frame time for velocity()
    Settle(cc);
    float vy = 0;
    // Walks one frame per call so the grounded flag is checked after every frame; a flicker in the
    // middle would be missed by a check at the end. The fall speed lives outside the loop and
    // carries over between calls.
    for (int i = 0; i < 120; ++i) {
        Walk(cc, {0, 0, 4}, 1, vy);
        ASSERT_TRUE(cc->isGrounded()) << "frame " << i;
    }
    // 120 frames at 4 units per second make 8 units, as a frame is 1/60 of a second.
    EXPECT_NEAR(cc->transform()->position().z, 8.0f, 0.05f);
    EXPECT_NEAR(cc->transform()->position().y, cc->skinWidth(), 0.02f);
    EXPECT_NEAR(cc->velocity().z, 4.0f, 0.05f);
}

TEST_F(CharacterControllerTest, WalksOffALedgeAndFalls) {
    MakeBox("Ledge", {0, -0.5f, 0}, {4, 1, 4});  // top at 0, edge at z = 2
    MakeFloor(-3.0f, "Pit");
    CharacterController* cc = MakeController({0, 0.1f, 0});
    Settle(cc);
    float vy = 0;
    Walk(cc, {0, 0, 3}, 60, vy);  // 3 m: past the edge
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_LT(cc->transform()->position().y, -0.2f);
    EXPECT_LT(vy, -1.0f);
    Walk(cc, {0, 0, 0}, 120, vy);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform()->position().y, -3.0f + cc->skinWidth(), 0.02f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallInsteadOfStopping) {
    MakeFloor(0.0f);
    MakeBox("Wall", {2, 1.5f, 0}, {1, 3, 40});  // face at x = 1.5
    CharacterController* cc = MakeController({0, 0.1f, 0});
    Settle(cc);
    float vy = 0;
    // Walking diagonally into the wall keeps the part of the motion along it.
    Walk(cc, Vector3(1, 0, 1).normalized() * 4.0f, 60, vy);
    Vector3 p = cc->transform()->position();
    // The centre stops one radius and one skin width short of the face at 1.5.
    EXPECT_NEAR(p.x, 1.5f - 0.5f - cc->skinWidth(), 0.02f);
    // The part of the velocity along the wall is 4 / sqrt(2), about 2.83, so one second of free
    // sliding gives about 2.83 units. The bound of 2.5 leaves room for a small loss but not for
    // sticking.
    EXPECT_GT(p.z, 2.5f);
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, StopsAtAWallHitHeadOnAndNeverEndsInsideIt) {
    MakeFloor(0.0f);
    MakeBox("Wall", {0, 1.5f, 3}, {10, 3, 1});  // face at z = 2.5
    CharacterController* cc = MakeController({0, 0.1f, 0});
    // A layer of its own lets the overlap check below mask out the controller, which would
    // otherwise find its own capsule.
    cc->gameObject()->SetLayer(9);
    Settle(cc);
    // One huge move must not tunnel through.
    cc->Move({0, -0.01f, 50});
    EXPECT_NEAR(cc->transform()->position().z, 2.5f - 0.5f - cc->skinWidth(), 0.02f);
    // Sphere centres 0.5 and 1.5 above the feet with radius 0.5 rebuild the controller's shape, 2
    // units tall. The skin gap keeps it clear of the floor and the wall.
    EXPECT_FALSE(Physics::CheckCapsule(cc->transform()->position() + Vector3(0, 0.5f, 0),
                                       cc->transform()->position() + Vector3(0, 1.5f, 0), 0.5f, ~(1 << 9)))
        << "the capsule overlaps something";
}

TEST_F(CharacterControllerTest, ClimbsAStepNoHigherThanItsStepOffset) {
    struct Case {
        float step;
        bool climbs;
    };
    // The middle case equals the step offset exactly, so the limit is inclusive.
    for (Case c : {Case{0.1f, true}, Case{0.3f, true}, Case{0.45f, false}}) {
        // Each round builds a floor, a step and a controller in the same places, so those of the
        // round before must be gone first.
        RestartEngine();
        MakeFloor(0.0f);
        MakeBox("Step", {0, c.step * 0.5f, 4}, {6, c.step, 4});  // front face at z = 2
        CharacterController* cc = MakeController({0, 0.1f, 0});
        EXPECT_FLOAT_EQ(cc->stepOffset(), 0.3f);
        Settle(cc);
        float vy = 0;
        // Two seconds at 2 units per second would reach z = 4, well onto the step, which spans z
        // from 2 to 6. When blocked, the centre stays about a radius short of the face at 2.
        Walk(cc, {0, 0, 2}, 120, vy);
        Vector3 p = cc->transform()->position();
        if (c.climbs) {
            EXPECT_GT(p.z, 3.0f) << "step " << c.step;
            EXPECT_NEAR(p.y, c.step + cc->skinWidth(), 0.03f) << "step " << c.step;
            EXPECT_TRUE(cc->isGrounded()) << "step " << c.step;
        } else {
            EXPECT_LT(p.z, 2.0f) << "step " << c.step;
            EXPECT_LT(p.y, 0.2f) << "step " << c.step;
        }
    }
}

TEST_F(CharacterControllerTest, WalksUpAGentleSlopeButNotOneSteeperThanItsLimit) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (Case c : {Case{30.0f, true}, Case{60.0f, false}}) {
        RestartEngine();
        MakeFloor(0.0f);
        // A long ramp rising toward +z from z = 2.
        float len = 20.0f;
        float a = c.degrees * Mathf::Deg2Rad;
        // Places the box so that the near edge of its top face lies at y = 0, z = 2, flush with
        // the floor. From that edge the centre is half the length up the slope and half the
        // thickness (0.5) below the surface. At 30 degrees this gives y = 5 - 0.43 = 4.57 and z =
        // 2 + 8.66 + 0.25 = 10.91.
        Vector3 centre(0, std::sin(a) * len * 0.5f - std::cos(a) * 0.5f, 2 + std::cos(a) * len * 0.5f + std::sin(a) * 0.5f);
        MakeBox("Ramp", centre, {6, 1, len}, Quaternion::Euler(-c.degrees, 0, 0));
        CharacterController* cc = MakeController({0, 0.1f, 0});
        Settle(cc);
        float vy = 0;
        // Three seconds at 3 units per second cover up to 9 units, 7 of them beyond the foot of
        // the ramp. At 30 degrees that is a climb of about 4, so the bound of 2 tolerates slower
        // progress uphill.
        Walk(cc, {0, 0, 3}, 180, vy);
        float y = cc->transform()->position().y;
        if (c.climbs) {
            EXPECT_GT(y, 2.0f) << c.degrees;
        } else {
            EXPECT_LT(y, 0.35f) << c.degrees;
        }
    }
}

TEST_F(CharacterControllerTest, ReportsEachTouchedColliderToItsObjectDuringMove) {
    MakeFloor(0.0f);
    Rigidbody* crate = MakeCrate("Crate", {0, 0.5f, 2});
    CharacterController* cc = MakeController({0, 0.1f, 0});
    // The log must be attached before settling, since the first checks read the floor contact made
    // there.
    auto* log = cc->gameObject()->AddComponent<ContactLog>();
    Settle(cc);
    ASSERT_FALSE(log->controllerHits.empty());
    EXPECT_EQ(log->controllerHits.back().gameObject()->name(), "Floor");
    EXPECT_NEAR(log->controllerHits.back().normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(log->controllerHits.back().controller(), cc);
    log->controllerHits.clear();
    // Forward and slightly down, so that this one move touches both the crate and the floor. The
    // log was cleared just before, so the count of two belongs to this move alone.
    cc->Move({0, -0.01f, 2});
    ASSERT_EQ(log->controllerHits.size(), 2u);
    const ControllerColliderHit& hit = log->controllerHits[0];
    EXPECT_EQ(hit.collider(), crate->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody(), crate);
    EXPECT_EQ(hit.transform(), crate->transform());
    // The request also had a small downward part, yet the direction is exactly forward: the
    // sideways motion is swept separately, and its hit is logged before the floor's.
    EXPECT_TRUE(hit.moveDirection == Vector3::forward());
    // The length is the distance covered before contact, not the 2 units asked for: crate face at
    // 1.5, less radius and skin.
    EXPECT_NEAR(hit.moveLength, 1.5f - 0.5f - cc->skinWidth(), 0.02f);
    EXPECT_NEAR(hit.point.z, 1.5f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(log->controllerHits[1].gameObject()->name(), "Floor");
    // The controller does not push: the crate stays where it was.
    EXPECT_TRUE(crate->transform()->position() == Vector3(0, 0.5f, 2));
}

TEST_F(CharacterControllerTest, GrowingIntoACeilingPushesItOutOnTheNextMove) {
    MakeFloor(0.0f);
    MakeBox("Ceiling", {0, 2.6f, 0}, {10, 1, 10});  // underside at 2.1
    CharacterController* cc = MakeController({0, 0.1f, 0});
    cc->SetHeight(1.0f);
    // The centre is half the height, which keeps the bottom of the capsule at the object's
    // position.
    cc->SetCenter({0, 0.5f, 0});
    Settle(cc);
    EXPECT_NEAR(cc->bounds().max().y, 1.0f + cc->skinWidth(), 0.02f);
    // Taller and higher: the top now reaches 0.25 into the ceiling.
    cc->SetHeight(1.9f);
    // The capsule now spans 0.35 to 2.25 above the object's position. It still fits, being 1.9
    // tall in a gap of 2.1, but only after moving down.
    cc->SetCenter({0, 1.3f, 0});
    EXPECT_NEAR(cc->bounds().size().y, 1.9f, 1e-4f);
    // The bounds follow the setters at once; the overlap stays until the next Move.
    EXPECT_GT(cc->bounds().max().y, 2.3f);
    cc->Move({0, -0.01f, 0});
    EXPECT_LE(cc->bounds().max().y, 2.1f - cc->skinWidth() + 0.01f);
    EXPECT_GE(cc->bounds().min().y, cc->skinWidth() - 0.01f);
}

TEST_F(CharacterControllerTest, TeleportedIntoAWallItLeavesOnItsNextMove) {
    MakeFloor(0.0f);
    MakeBox("Wall", {0, 1.5f, 3}, {10, 3, 1});  // z 2.5 .. 3.5
    CharacterController* cc = MakeController({0, 0.1f, 0});
    Settle(cc);
    // Only z changes, so the floor contact stays as it was. With radius 0.5 the front of the
    // capsule reaches z = 2.8, which is 0.3 inside the wall.
    cc->transform()->SetPosition({0, cc->transform()->position().y, 2.3f});
    cc->Move({0, -0.01f, 0});
    Vector3 p = cc->transform()->position();
    EXPECT_LE(p.z, 2.5f - 0.5f + 1e-3f);
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, TinyMovesAreSkippedAndKeepTheGroundedFlag) {
    MakeFloor(0.0f);
    CharacterController* cc = MakeController({0, 0.1f, 0});
    Settle(cc);
    ASSERT_TRUE(cc->isGrounded());
    Vector3 before = cc->transform()->position();
    // A move this short is dropped, and the returned flags are those left by the earlier settling.
    CollisionFlags f = cc->Move({0, -0.0001f, 0});
    EXPECT_TRUE(cc->transform()->position() == before);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_EQ(f, CollisionFlags::Below);
}

TEST_F(CharacterControllerTest, JumpingUnderACeilingReportsAbove) {
    MakeFloor(0.0f);
    MakeBox("Ceiling", {0, 3.0f, 0}, {10, 1, 10});  // underside at 2.5
    CharacterController* cc = MakeController({0, 0.1f, 0});
    Settle(cc);
    // The top rests at about 2 plus the skin width, so less than 0.5 of the requested rise is
    // free.
    CollisionFlags f = cc->Move({0, 1.0f, 0});
    EXPECT_TRUE(HasFlag(f, CollisionFlags::Above));
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_NEAR(cc->bounds().max().y, 2.5f - cc->skinWidth(), 0.02f);
    // Pushing on against the ceiling leaves the height exactly as it was.
    float y = cc->transform()->position().y;
    for (int i = 0; i < 5; ++i) {
        cc->Move({0, 0.05f, 0});
        // The comparison is exact on purpose: a tolerance would hide a slow creep over repeated
        // pushes.
        EXPECT_EQ(cc->transform()->position().y, y);
    }
}

TEST_F(CharacterControllerTest, WalksOverATriangleMeshFloor) {
    GameObject* ground = GameObject::Create("Ground");
    // Two triangles form a square of 20 units, both wound to face up. They share the diagonal x =
    // z, which runs through the origin, so the controller settles right on the seam.
    ground->AddComponent<MeshCollider>()->SetTriangles({{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}},
                                                       {0, 1, 2, 0, 2, 3});
    CharacterController* cc = MakeController({0, 0.5f, 0});
    Settle(cc, 20);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform()->position().y, cc->skinWidth(), 0.02f);
    float vy = 0;
    Walk(cc, {3, 0, 0}, 60, vy);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform()->position().x, 3.0f, 0.05f);
}

TEST_F(CharacterControllerTest, DisabledControllerNeitherMovesNorBlocks) {
    MakeFloor(0.0f);
    CharacterController* cc = MakeController({0, 0.1f, 0});
    Settle(cc);
    cc->SetEnabled(false);
    Vector3 before = cc->transform()->position();
    cc->Move({1, 0, 0});
    EXPECT_TRUE(cc->transform()->position() == before);
    // The ray runs along z through the spot where the controller stands, with nothing else in its
    // way, so the result depends on the controller alone.
    EXPECT_FALSE(Physics::Raycast({0, 1, -5}, Vector3::forward()));
    cc->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 1, -5}, Vector3::forward()));
}

TEST_F(CharacterControllerTest, SimpleMoveFallsUnderItsOwnGravity) {
    MakeFloor(0.0f);
    CharacterController* cc = MakeController({0, 2, 0});
    Step();  // SimpleMove runs on the frame time
    for (int i = 0; i < 120; ++i) cc->SimpleMove({1, 0, 0});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform()->position().y, cc->skinWidth(), 0.02f);
    EXPECT_GT(cc->transform()->position().x, 0.5f);
}

TEST_F(CharacterControllerTest, PressingAgainstACeilingHoldsTheHeightExactly) {
    MakeFloor(0.0f);
    MakeBox("Ceiling", {0, 2.45f, 0}, {4, 0.3f, 4});  // underside at 2.3
    CharacterController* cc = MakeController({0, 0.1f, 0});
    Settle(cc);
    // Rising into the ceiling: once blocked, every further push leaves the same height.
    for (int i = 0; i < 10; ++i) cc->Move({0, 0.08f, 0});
    float blocked = cc->transform()->position().y;
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Above));
    // The pushes differ in size from those before, so the resting height must not depend on the
    // length of the move.
    for (int i = 0; i < 10; ++i) {
        cc->Move({0, 0.06f, 0});
        ASSERT_EQ(cc->transform()->position().y, blocked) << "push " << i;
    }
}

}  // namespace
}  // namespace test
