/*
 * Checks how rigid bodies answer to gravity, forces, drag, teleports, sleep, kinematic motion and
 * changes to the scene around them. Scenes come from the inherited builders, time is advanced with
 * Step and StepSeconds, and the tests then read positions and velocities from the body and its
 * transform. Frames last 1/60 s while physics runs in fixed steps of 0.02 s, so a single frame
 * need not contain a fixed step. Tests that study one force set gravity to zero first, which keeps
 * the expected numbers simple.
 */
#include <cmath>

#include "PhysicsTestScene.h"
#include "platform/core/Time.h"

using namespace engine;

namespace test {
namespace {

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FallsUnderGravityAndComesToRestOnTheFloor) {
    MakeFloor(0.0f);
    Rigidbody* crate = MakeCrate("Crate", {0, 5, 0});
    // Free fall gives y = 5 - 0.5 * 9.81 * 0.25, about 3.77, and a speed near -4.9. The tolerance
    // of 0.15 leaves room for the error of stepwise integration.
    StepSeconds(0.5f);  // free fall: about 1.2 m in 0.5 s
    EXPECT_NEAR(crate->transform()->position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.15f);
    EXPECT_LT(crate->velocity().y, -4.0f);
    StepSeconds(3.0f);
    // The floor's top is at 0 and the crate is 1 high, so its centre rests at 0.5.
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(crate->velocity().magnitude(), 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, BodyAddedAtRunTimeToAMovingObjectFallsWithItsCollider) {
    MakeFloor(0.0f);
    // As a detached death camera: an existing object gets a body and a box at run time.
    GameObject* camera = GameObject::Create("Camera");
    camera->transform()->SetPosition({0, 1.6f, 0});
    Step(10);
    auto* rb = camera->AddComponent<Rigidbody>();
    camera->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    rb->AddForce({0, 100, 0});  // a force once: one fixed step of 100 N on 1 kg
    Step();
    // 100 N on 1 kg for 0.02 s adds 2 m/s, and gravity takes back about 0.2 in that step. A force
    // that stayed on would keep lifting the camera, and the rest height checked below would fail.
    EXPECT_GT(rb->velocity().y, 1.0f);
    StepSeconds(3.0f);
    EXPECT_NEAR(camera->transform()->position().y, 0.1f, 0.03f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit));
    // The hit must name both the new body and its object, which shows that the collider added
    // after the body was attached to it.
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_EQ(hit.transform(), camera->transform());
}

TEST_F(RigidbodyTest, ImpulseMovesALooseBodyButNotAKinematicOne) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* loose = MakeCrate("Loose", {0, 0, 0});
    Rigidbody* fixed = MakeCrate("Fixed", {0, 0, 5});
    fixed->SetIsKinematic(true);
    Step();
    // Pushing at the centre gives no lever arm, so the whole impulse goes into linear speed: 10 on
    // a mass of 1 is 10 m/s. The velocity is read before another step, so an impulse has to act at
    // once.
    loose->AddForceAtPosition({10, 0, 0}, loose->transform()->position(), ForceMode::Impulse);
    fixed->AddForceAtPosition({10, 0, 0}, fixed->transform()->position(), ForceMode::Impulse);
    EXPECT_NEAR(loose->velocity().x, 10.0f, 1e-3f);
    StepSeconds(0.5f);
    EXPECT_NEAR(loose->transform()->position().x, 10.0f * 0.5f, 0.2f);
    EXPECT_TRUE(fixed->transform()->position() == Vector3(0, 0, 5));
    EXPECT_TRUE(fixed->velocity() == Vector3::zero());
}

// Force and Acceleration are scaled by the step length, Impulse and VelocityChange are not; Force
// and Impulse are divided by mass, the other two are not. With a push of 10, mass 2 and a step of
// 0.02 s this gives 0.1, 0.2, 5 and 10.
TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    Physics::SetGravity(Vector3::zero());
    struct Case {
        ForceMode mode;
        float mass;
        float expected;  // velocity after one fixed step for a push of 10
    };
    float dt = Time::fixedDeltaTime();
    for (Case c : {Case{ForceMode::Force, 2.0f, 10.0f / 2.0f * dt}, Case{ForceMode::Acceleration, 2.0f, 10.0f * dt},
                   Case{ForceMode::Impulse, 2.0f, 5.0f}, Case{ForceMode::VelocityChange, 2.0f, 10.0f}}) {
        // Each case gets a fresh engine so that no body or velocity carries over. Gravity is
        // therefore set to zero again after the restart.
        RestartEngine();
        Physics::SetGravity(Vector3::zero());
        Rigidbody* rb = MakeCrate("Crate", {0, 0, 0});
        rb->SetMass(c.mass);
        Step();
        rb->AddForce({10, 0, 0}, c.mode);
        // Advances by exactly one fixed step length, so that Force and Acceleration act for a
        // single step. A normal 1/60 s frame is shorter and might not contain one.
        engine().Step(dt);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f) << EnumName(c.mode);
    }
}

TEST_F(RigidbodyTest, ForceOffCentreTurnsTheBodyUnlessRotationIsFrozen) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* spinning = MakeCrate("Spinning", {0, 0, 0});
    Rigidbody* frozen = MakeCrate("Frozen", {5, 0, 0});
    frozen->SetFreezeRotation(true);
    EXPECT_TRUE(frozen->freezeRotation());
    Step();
    // Both bodies are hit 0.5 m from their centre, at 0.5 for the one at 0 and at 5.5 for the one
    // at 5. The arm of 0.5 times the impulse of 5 gives an angular impulse of 2.5 about the
    // vertical axis.
    spinning->AddForceAtPosition({0, 0, 5}, {0.5f, 0, 0}, ForceMode::Impulse);
    frozen->AddForceAtPosition({0, 0, 5}, {5.5f, 0, 0}, ForceMode::Impulse);
    StepSeconds(0.2f);
    EXPECT_GT(spinning->angularVelocity().magnitude(), 1.0f);
    EXPECT_GT(Quaternion::Angle(spinning->transform()->rotation(), Quaternion::identity()), 5.0f);
    EXPECT_NEAR(frozen->angularVelocity().magnitude(), 0.0f, 1e-4f);
    EXPECT_TRUE(frozen->transform()->rotation() == Quaternion::identity());
    // Freezing rotation must not swallow the push: an impulse of 5 on a mass of 1 still gives
    // about 5 m/s along z.
    EXPECT_GT(frozen->velocity().z, 4.0f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesLooseBodies) {
    MakeFloor(0.0f);
    Rigidbody* pusher = MakeCrate("Pusher", {0, 0.5f, 0}, {1, 1, 3});
    pusher->SetIsKinematic(true);
    Rigidbody* crate = MakeCrate("Crate", {1.5f, 0.5f, 0});
    Step(10);
    // Moves the pusher through its transform by 2 m in 60 frames, which is 2 m/s. Its front face
    // starts 0.5 m short of the crate, so contact comes on the way.
    for (int i = 0; i < 60; ++i) {
        pusher->transform()->Translate({2.0f / 60.0f, 0, 0}, Space::World);
        Step();
    }
    EXPECT_NEAR(pusher->transform()->position().x, 2.0f, 1e-4f);
    // The pusher ends at x = 2 with its face at 2.5, so the crate's centre should be near 3. The
    // limit of 2.7 allows for slight overlap.
    EXPECT_GT(crate->transform()->position().x, 2.7f);
    // A kinematic body reports a velocity worked out from its motion, although none was set.
    EXPECT_NEAR(pusher->velocity().x, 2.0f, 0.5f);
}

TEST_F(RigidbodyTest, MovePositionCarriesAKinematicBodyInTheFixedStep) {
    Rigidbody* rb = MakeCrate("Platform", {0, 0, 0});
    rb->SetIsKinematic(true);
    Step();
    // The target is only stored here, so the transform still reads zero on the next line. Two
    // frames last about 0.033 s, enough for the fixed step that carries the body there.
    rb->MovePosition({0, 0, 1});
    EXPECT_TRUE(rb->transform()->position() == Vector3::zero());
    Step(2);
    EXPECT_TRUE(rb->transform()->position() == Vector3(0, 0, 1));
}

TEST_F(RigidbodyTest, TeleportingADynamicBodyKeepsItsVelocityHonest) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* rb = MakeCrate("Crate", {0, 0, 0});
    Step();
    // A jump of 100 m in one frame must not be read as motion: unlike a kinematic body, a dynamic
    // one gets no velocity from a change of its transform.
    rb->transform()->SetPosition({100, 0, 0});
    Step(3);
    EXPECT_NEAR(rb->transform()->position().x, 100.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ChildCollidersMoveWithTheBodyAndRemovingItLeavesThemStatic) {
    MakeFloor(0.0f);
    GameObject* chicken = GameObject::Create("Chicken");
    chicken->transform()->SetPosition({0, 3, 0});
    auto* rb = chicken->AddComponent<Rigidbody>();
    GameObject* body = GameObject::Create("Body", chicken->transform());
    // The box is 0.5 high and centred 0.25 above the parent's origin, so its underside is level
    // with that origin. This is why the parent comes to rest at y = 0 and not at half the box
    // height.
    body->transform()->SetLocalPosition({0, 0.25f, 0});
    auto* box = body->AddComponent<BoxCollider>();
    box->SetSize({0.5f, 0.5f, 0.5f});
    EXPECT_EQ(box->attachedRigidbody(), rb);
    StepSeconds(2.0f);
    EXPECT_NEAR(chicken->transform()->position().y, 0.0f, 0.03f);
    // Splat: body and collider go; what is left stays put and is no longer simulated.
    Object::Destroy(rb);
    Object::Destroy(box);
    Step();
    EXPECT_EQ(chicken->GetComponent<Rigidbody>(), nullptr);
    Vector3 p = chicken->transform()->position();
    StepSeconds(1.0f);
    EXPECT_TRUE(chicken->transform()->position() == p);
    // The ray starts at 5 and ends at 0.1, just above the floor. It passes through the space the
    // box filled, so a hit would mean its collision shape had outlived the component.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::down(), 4.9f));
}

TEST_F(RigidbodyTest, BodyStaysWhenItsObjectIsInactiveAndResumesWithItsVelocity) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* rb = MakeCrate("Crate", {0, 0, 0});
    rb->SetVelocity({1, 0, 0});
    Step();
    rb->gameObject()->SetActive(false);
    Vector3 p = rb->transform()->position();
    // While the object is inactive the position stands still but the velocity stays readable. Once
    // active again it covers 1 m/s * 0.5 s = 0.5 m from where it stopped.
    StepSeconds(0.5f);
    EXPECT_TRUE(rb->transform()->position() == p);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
    rb->gameObject()->SetActive(true);
    StepSeconds(0.5f);
    EXPECT_NEAR(rb->transform()->position().x, p.x + 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, SleepAndWakeUp) {
    Rigidbody* rb = MakeCrate("Crate", {0, 5, 0});
    Step();
    // The crate is put to sleep in mid air, so gravity would show at once if it were still
    // simulated. After waking, half a second of falling takes it about 1.2 m down, below 4.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    StepSeconds(0.5f);
    EXPECT_NEAR(rb->transform()->position().y, 5.0f, 1e-3f);
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    StepSeconds(0.5f);
    EXPECT_LT(rb->transform()->position().y, 4.0f);
}

// Mode 0 slides the shelf away and mode 1 disables its collider; either must wake the crate. The
// shelf's top is at 0.9 + 0.1 = 1, so the crate rests at 1.5 and then falls to 0.5 on the floor.
TEST_F(RigidbodyTest, SleepingBodyFallsWhenTheSceneryUnderItMovesOrGoes) {
    for (int mode = 0; mode < 2; ++mode) {
        RestartEngine();
        GameObject* shelf = MakeBox("Shelf", {0, 0.9f, 0}, {2, 0.2f, 2});
        MakeFloor(0.0f);
        Rigidbody* crate = MakeCrate("Crate", {0, 1.5f, 0});
        StepSeconds(4.0f);
        // The rest of the test proves something only if the crate is asleep, hence an ASSERT.
        ASSERT_TRUE(crate->IsSleeping()) << mode;
        if (mode == 0) shelf->transform()->Translate({5, 0, 0}, Space::World);
        else shelf->GetComponent<BoxCollider>()->SetEnabled(false);
        StepSeconds(1.0f);
        EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f) << mode;
    }
}

TEST_F(RigidbodyTest, DragSlowsAndUseGravityOffFloats) {
    Physics::SetGravity({0, -9.81f, 0});
    Rigidbody* floating = MakeCrate("Floating", {0, 0, 0});
    floating->SetUseGravity(false);
    Rigidbody* damped = MakeCrate("Damped", {10, 0, 0});
    damped->SetUseGravity(false);
    damped->SetDrag(5.0f);
    damped->SetVelocity({0, 0, 10});
    StepSeconds(1.0f);
    EXPECT_TRUE(floating->transform()->position() == Vector3::zero());
    // v *= 1 / (1 + drag dt) per step: after 50 steps about 10 / 1.1^50.
    EXPECT_NEAR(damped->velocity().z, 10.0f * std::pow(1.0f / 1.1f, 50.0f), 0.05f);
}

TEST_F(RigidbodyTest, LooseBodiesDoNotPushThroughACharacterController) {
    MakeFloor(0.0f);
    CharacterController* cc = MakeController({0, 0.1f, 0});
    // Five moves of 0.05 m cover the 0.1 m gap to the floor. Gravity is switched off only
    // afterwards, so that the ball flies level at chest height.
    Settle(cc);
    Physics::SetGravity(Vector3::zero());
    Rigidbody* ball = MakeCrate("Ball", {0, 1, -3}, {0.4f, 0.4f, 0.4f});
    ball->SetVelocity({0, 0, 6});
    StepSeconds(1.0f);
    // Unhindered, the ball would travel from z = -3 to 3 in this second. The capsule's radius of
    // 0.5 and the ball's half size of 0.2 stop its centre near -0.7, and the capsule itself must
    // not be shoved.
    EXPECT_LT(ball->transform()->position().z, -0.5f);
    Vector3 p = cc->transform()->position();
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace test
