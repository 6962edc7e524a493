/*
 * Checks colliders through the results of raycasts: built from scene data, given bad mesh indices,
 * copied from a template, and shared with a player capsule. Objects stand apart along x or along
 * the ray, so a hit or its distance shows which shape was found and how large it is. The last test
 * joins the controller with the simulation: a handler called during the controller's move applies
 * an impulse, and the following step turns it into motion.
 */
#include "PhysicsTestScene.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/Resources.h"
#include "platform/physics/LayerMask.h"

using namespace engine;

namespace test {
namespace {

class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, SceneFileFieldsBuildWorkingColliders) {
    // The name must be registered before GetMask can turn it into a mask; the number matches the
    // crate's layer in the scene data.
    LayerMask::SetLayerName(9, "Props");
    // The objects stand 5 apart along x, so a ray along z at a given x meets one of them at most.
    Json doc = Json::parse(R"({ "objects": [
        { "id": "crate", "name": "Crate", "position": [0, 0, 10], "layer": 9,
          "components": [ { "type": "BoxCollider", "size": [2, 2, 2], "center": [0, 0, -1] },
                          { "type": "Rigidbody", "mass": 3, "isKinematic": true, "constraints": "FreezeRotation" } ] },
        { "id": "zone", "name": "Zone", "position": [5, 0, 10],
          "components": [ { "type": "SphereCollider", "radius": 2, "isTrigger": true } ] },
        { "id": "post", "name": "Post", "position": [10, 0, 10],
          "components": [ { "type": "CapsuleCollider", "radius": 0.25, "height": 4, "direction": 1, "enabled": false } ] },
        { "id": "ramp", "name": "Ramp", "position": [15, 0, 10],
          "components": [ { "type": "MeshCollider", "vertices": [[-1, -1, 0], [-1, 1, 0], [1, 1, 0]], "triangles": [0, 1, 2] } ] },
        { "id": "player", "name": "Player", "position": [20, 0, 0],
          "components": [ { "type": "CharacterController", "center": [0, 1, 0], "height": 1.8, "radius": 0.4,
                            "slopeLimit": 50, "stepOffset": 0.25, "skinWidth": 0.05 } ] } ] })");
    std::vector<GameObject*> roots;
    std::string error;
    ASSERT_TRUE(ObjectBuilder::Build(doc, "test", ObjectSpace::Scene, roots, error)) << error;
    for (GameObject* r : roots) r->RefreshActiveInHierarchy();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 20.0f, LayerMask::GetMask("Props")));
    // The box centre lies at 10 - 1 = 9 and its half size is 1, so the near face is at z = 8.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);  // centre moved 1 toward the ray
    auto* rb = hit.rigidbody();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_TRUE(rb->freezeRotation());
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, Vector3::forward(), hit, 20.0f));
    // This ray passes no option for triggers, so by default they are hit as well. The sphere's
    // near point is at 10 - 2 = 8.
    EXPECT_TRUE(hit.collider()->isTrigger());
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({10, 0, 0}, Vector3::forward(), 20.0f));  // disabled capsule
    // Relative to the object the ray passes (0.5, 0.5), which lies on the triangle's slanted edge
    // from (-1, -1) to (1, 1), so an edge counts as a hit.
    ASSERT_TRUE(Physics::Raycast({15.5f, 0.5f, 0}, Vector3::forward(), hit, 20.0f));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Ramp");
    auto* cc = GameObject::Find("Player")->GetComponent<CharacterController>();
    EXPECT_FLOAT_EQ(cc->slopeLimit(), 50.0f);
    EXPECT_FLOAT_EQ(cc->stepOffset(), 0.25f);
    EXPECT_NEAR(cc->bounds().size().y, 1.8f, 1e-4f);
    // The width is twice the radius of 0.4.
    EXPECT_NEAR(cc->bounds().size().x, 0.8f, 1e-4f);
    LayerMask::SetLayerName(9, "");
}

TEST_F(ColliderTest, BadMeshIndicesAreSkippedWithAMessage) {
    GameObject* go = GameObject::Create("Broken");
    go->transform()->SetPosition({0, 0, 10});
    // With three vertices the valid indices are 0 to 2. The first triple is good, the second names
    // vertex 7, and the last index stands alone without completing a triangle. The ray below must
    // still hit the good one.
    go->AddComponent<MeshCollider>()->SetTriangles({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}}, {0, 1, 2, 0, 7, 1, 2});
    EXPECT_TRUE(Logged("indices outside the vertex list"));
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({-0.5f, 0.5f, 0}, Vector3::forward(), hit));
    // No triangles at all: no shape, no crash.
    go->GetComponent<MeshCollider>()->SetTriangles({}, {});
    EXPECT_FALSE(Physics::Raycast({-0.5f, 0.5f, 0}, Vector3::forward()));
}

TEST_F(ColliderTest, CopiesOfATemplateCollideAndTheTemplateDoesNot) {
    GameObject* tpl = Resources::CreateTemplate("Train");
    tpl->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* hull = GameObject::Create("Hull", tpl->transform());
    hull->AddComponent<BoxCollider>()->SetSize({2, 3, 6});
    GameObject* floor = GameObject::Create("Floor", tpl->transform());
    floor->transform()->SetLocalPosition({0, -2, 0});
    floor->AddComponent<MeshCollider>()->SetTriangles({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}}, {0, 1, 2});
    // The ray would pass straight through the hull if the template took part in physics.
    EXPECT_FALSE(Physics::Raycast({0, 0, -10}, Vector3::forward()));

    auto* a = Object::Instantiate(tpl, Vector3(0, 0, 0), Quaternion::identity());
    auto* b = Object::Instantiate(tpl, Vector3(10, 0, 0), Quaternion::identity());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, Vector3::forward(), hit));
    // The collider sits on the child, but the hit reports the body on the root of the same copy,
    // not that of the template or the other copy.
    EXPECT_EQ(hit.rigidbody(), a->GetComponent<Rigidbody>());
    // The hull is 6 deep, so its face is at z = -3, 7 units from the start at -10.
    EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({10, 0, -10}, Vector3::forward(), hit));
    EXPECT_EQ(hit.rigidbody(), b->GetComponent<Rigidbody>());
    ASSERT_TRUE(Physics::Raycast({-0.5f, 5, 0.5f}, Vector3::down(), hit, 10.0f, Physics::AllLayers));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Hull");
    // Starts below the hull, whose underside is at -1.5, and 0.1 above the mesh at -2. The point
    // (-0.5, 0.5) lies inside the mesh's triangle.
    ASSERT_TRUE(Physics::Raycast({-0.5f, -1.9f, 0.5f}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Floor");
    EXPECT_TRUE(b->GetComponentInChildren<MeshCollider>()->triangles() == (std::vector<int>{0, 1, 2}));
}

TEST_F(ColliderTest, RaysFromInsideOrOnThePlayersCapsuleDoNotHitIt) {
    MakeFloor(0.0f);
    MakeBox("Wall", {0, 1.5f, 3}, {10, 3, 1});  // face at z = 2.5
    MakeBox("Ceiling", {0, 3.5f, 0}, {10, 1, 10});  // underside at 3
    CharacterController* cc = MakeController({0, 0.1f, 0});
    Settle(cc);
    RaycastHit hit;
    // The aim ray from the eyes, inside the capsule.
    ASSERT_TRUE(Physics::Raycast(cc->transform()->position() + Vector3(0, 1.6f, 0), Vector3::forward(), hit, 3.0f));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Wall");
    // The ground probe from the bottom of the bounds, and the headroom probe from the top.
    Bounds b = cc->bounds();
    // The ray starts exactly on the capsule's lowest point, where hitting the capsule itself would
    // give a distance of zero. The floor is one skin width below.
    ASSERT_TRUE(Physics::Raycast({b.center.x, b.min().y, b.center.z}, Vector3::down(), hit, 0.2f));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Floor");
    EXPECT_NEAR(hit.distance, cc->skinWidth(), 0.01f);
    // The top of the capsule is a little above 2 and the ceiling is at 3, so a ray of 0.5 ends in
    // free space, while the one of 2 below gets there.
    EXPECT_FALSE(Physics::Raycast({b.center.x, b.max().y, b.center.z}, Vector3::up(), 0.5f));
    ASSERT_TRUE(Physics::Raycast({b.center.x, b.max().y, b.center.z}, Vector3::up(), hit, 2.0f));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Ceiling");
    // From outside the capsule is an ordinary target.
    ASSERT_TRUE(Physics::Raycast({0, 1, -5}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider(), cc);
}

// Shoves what the capsule walks into, as the player's push behaviour does.
class Pusher : public Behaviour {
public:
    float force = 2.0f;
    int pushes = 0;
    // Runs inside the controller's Move for the colliders it touches, so it may be called several
    // times in a frame.
    void OnControllerColliderHit(ControllerColliderHit& hit) override {
        Rigidbody* body = hit.collider()->attachedRigidbody();
        // The floor has no body and lands here too, on nearly every frame of walking.
        if (!body || body->isKinematic()) return;
        // Points from the capsule's position to the object's, not along the contact normal. As the
        // capsule's position is at its feet, the push on a crate also tilts upward.
        Vector3 dir = (hit.gameObject()->transform()->position() - transform()->position()).normalized();
        // Since the direction runs from this point to the object's position, the line of the
        // impulse passes through that position and gives no turn about it. Its strength is the
        // same at any distance because the direction is normalized.
        body->AddForceAtPosition(dir * force, transform()->position(), ForceMode::Impulse);
        ++pushes;
    }
};

TEST_F(ColliderTest, ControllerHitHandlerPushesALooseCrateButNotAKinematicOne) {
    MakeFloor(0.0f);
    Rigidbody* crate = MakeCrate("Crate", {0, 0.5f, 2});
    Rigidbody* post = MakeCrate("Post", {3, 0.5f, 2});
    post->SetIsKinematic(true);
    CharacterController* cc = MakeController({0, 0.1f, 0});
    auto* pusher = cc->gameObject()->AddComponent<Pusher>();
    // Lets the simulation bring the loose crate to rest before the controller comes near it.
    Step(30);
    Settle(cc);
    float vy = 0;
    for (int i = 0; i < 90; ++i) {
        Walk(cc, {0, 0, 2}, 1, vy);
        // The impulse moves the crate only when the simulation steps, so walking and stepping must
        // alternate; otherwise the crate would stand still in front of the capsule.
        Step();
    }
    EXPECT_GT(pusher->pushes, 0);
    // The crate began at 2, and 90 frames at 2 units per second are a walk of at most 3, so
    // passing z = 3 takes a real shove.
    EXPECT_GT(crate->transform()->position().z, 3.0f);
    EXPECT_GT(cc->transform()->position().z, 1.5f);
    EXPECT_TRUE(post->transform()->position() == Vector3(3, 0.5f, 2));
}

}  // namespace
}  // namespace test
