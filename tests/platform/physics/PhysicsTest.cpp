/*
 * Checks that physics queries report the right collider at the right place, and that layer masks
 * load from and save to JSON. The query tests put colliders at simple coordinates, so that
 * expected distances can be worked out by hand, then cast or overlap, largely without stepping
 * first, since queries must see the scene as it is now. The settings for triggers and back faces
 * belong to Physics as a whole, so a test that changes one affects its own later queries. The mask
 * test needs no scene and drives FieldVisitor directly.
 */
#include <cmath>

#include "PhysicsTestScene.h"
#include "platform/physics/LayerMask.h"

using namespace engine;

namespace test {
namespace {

// Adds nothing to PhysicsTest; the separate name gives these tests their own suite.
class RaycastTest : public PhysicsTest {};

TEST_F(RaycastTest, HitReportsPointNormalDistanceAndCollider) {
    GameObject* box = MakeBox("Wall", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    // No step runs between making the box and casting, so a new collider must be visible at once.
    // The box is 2 deep around z = 10, which puts its near face at 9.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_TRUE(hit.point == Vector3(0, 0, 9));
    EXPECT_TRUE(hit.normal == Vector3(0, 0, -1));
    EXPECT_EQ(hit.collider(), box->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.transform(), box->transform());
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(RaycastTest, HitsAndMissesAtTheDistanceLimit) {
    MakeBox("Wall", {0, 0, 10}, {2, 2, 2});  // near face at z = 9
    struct Case {
        float maxDistance;
        bool hits;
    };
    // The limit is measured to the surface: 8.99 stops short of the face and 9.01 reaches it.
    // Infinity is a valid limit, while zero and negative ones find nothing.
    for (Case c : {Case{8.99f, false}, Case{9.01f, true}, Case{9.5f, true}, Case{Mathf::Infinity, true},
                   Case{0.0f, false}, Case{-1.0f, false}}) {
        EXPECT_EQ(Physics::Raycast(Vector3::zero(), Vector3::forward(), c.maxDistance), c.hits) << c.maxDistance;
        EXPECT_EQ(Physics::Raycast(Ray(Vector3::zero(), Vector3::forward()), c.maxDistance), c.hits) << c.maxDistance;
    }
}

TEST_F(RaycastTest, RayBuiltFromAPointAndDirectionCastsAlongItsUnitDirection) {
    MakeBox("Wall", {10, 0, 0}, {2, 2, 2});
    Ray ray({0, 0, 0}, {5, 0, 0});
    EXPECT_TRUE(ray.direction == Vector3::right());
    // The direction was normalised from (5, 0, 0), so this is 3 units along and not 15, and hit
    // distances come out in world units.
    EXPECT_TRUE(ray.GetPoint(3) == Vector3(3, 0, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 20.0f));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_TRUE(ray.GetPoint(hit.distance) == hit.point);
}

TEST_F(RaycastTest, EachShapeIsHitAtItsSurface) {
    struct Case {
        const char* name;
        float distance;
    };
    // The shapes stand 3 apart in x. The widest, the turned box, reaches about 1.41 to each side,
    // so each ray meets just the shape in its own lane.
    GameObject* sphere = GameObject::Create("Sphere");
    sphere->transform()->SetPosition({0, 0, 10});
    sphere->AddComponent<SphereCollider>()->SetRadius(1.0f);  // surface at 9

    GameObject* capsule = GameObject::Create("Capsule");
    capsule->transform()->SetPosition({3, 0, 10});
    auto* cap = capsule->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.5f);
    cap->SetHeight(3.0f);  // along y: the side faces the ray at 9.5

    MakeBox("Diamond", {6, 0, 10}, {2, 2, 2}, Quaternion::Euler(0, 45, 0));  // corner at 10 - sqrt(2)

    GameObject* quad = GameObject::Create("Quad");
    quad->transform()->SetPosition({9, 0, 10});
    // Two triangles facing the ray's origin (front faces wind clockwise seen from -z).
    quad->AddComponent<MeshCollider>()->SetTriangles({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}, {0, 1, 2, 0, 2, 3});

    struct Shot {
        float x;
        float distance;
        const char* expected;
    };
    for (Shot s : {Shot{0, 9.0f, "Sphere"}, Shot{3, 9.5f, "Capsule"}, Shot{6, 10.0f - std::sqrt(2.0f), "Diamond"},
                   Shot{9, 10.0f, "Quad"}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({s.x, 0, 0}, Vector3::forward(), hit, 100.0f)) << s.expected;
        EXPECT_EQ(hit.collider()->gameObject()->name(), s.expected);
        EXPECT_NEAR(hit.distance, s.distance, 1e-3f) << s.expected;
        // The diamond is struck on its edge, where the normal of either face has a z of about
        // -0.71; the bound admits that as well as a head-on -1.
        EXPECT_LT(hit.normal.z, -0.5f) << s.expected;
    }
}

TEST_F(RaycastTest, MeshBackFacesAreNotHitUnlessAsked) {
    GameObject* quad = GameObject::Create("Quad");
    quad->transform()->SetPosition({0, 0, 10});
    quad->AddComponent<MeshCollider>()->SetTriangles({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}, {0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    // Asks only that some triangle is named: the ray meets the diagonal that both triangles share,
    // so either may be reported.
    EXPECT_EQ(hit.triangleIndex >= 0, true);
    // From z = 20 the ray looks back and meets the quad from behind, 10 away.
    EXPECT_FALSE(Physics::Raycast({0, 0, 20}, Vector3::back(), hit));
    Physics::SetQueriesHitBackfaces(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 20}, Vector3::back(), hit));
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
}

TEST_F(RaycastTest, RayStartingInsideAColliderPassesThroughIt) {
    // The ray starts at the room's centre, so it crosses the side at z = 2 from within, and that
    // does not count as a hit.
    MakeBox("Room", {0, 0, 0}, {4, 4, 4});
    MakeBox("Wall", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Wall");
}

TEST_F(RaycastTest, ColliderSizeFollowsTheLossyScale) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* box = GameObject::Create("Box", parent->transform());
    box->transform()->SetLocalScale({1, 1, 1.5f});
    // SetPosition takes a world position, so under the parent's scale of 2 the stored local offset
    // is 5. That offset is why the box moves when the parent's scale changes.
    box->transform()->SetPosition({0, 0, 10});
    box->AddComponent<BoxCollider>();  // size 1 scaled to 3 along z: near face at 8.5
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
    EXPECT_NEAR(box->GetComponent<BoxCollider>()->bounds().size().z, 3.0f, 1e-4f);

    // Unscaling the parent halves the box's offset too: centre at 5, 1.5 deep.
    parent->transform()->SetLocalScale({1, 1, 1});
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 4.25f, 1e-4f);
}

TEST_F(RaycastTest, LayerMasksAndTheIgnoreRaycastLayer) {
    // Three boxes in a row, each on a different layer: the name of the first hit tells which
    // layers the mask let through.
    GameObject* ignored = MakeBox("Ignored", {0, 0, 5}, {2, 2, 0.5f});
    ignored->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    LayerMask::SetLayerName(8, "Props");
    GameObject* prop = MakeBox("Prop", {0, 0, 10}, {2, 2, 0.5f});
    prop->SetLayer(LayerMask::NameToLayer("Props"));
    MakeBox("Back", {0, 0, 15}, {2, 2, 0.5f});

    RaycastHit hit;
    // The default mask leaves out the Ignore Raycast layer, so the nearest box is passed over.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Prop");
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100.0f, Physics::AllLayers));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Ignored");
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100.0f, LayerMask::GetMask("Default")));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Back");
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100.0f, ~LayerMask::GetMask("Props", "Default")));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Ignored");
    // GetMask skips names it does not know, so only UI, layer 5, adds a bit.
    EXPECT_EQ(LayerMask::GetMask("UI", "Nothing such"), 1 << 5);
    // -1 means no such layer; test for it before using the result as a shift count.
    EXPECT_EQ(LayerMask::NameToLayer("Nothing such"), -1);
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
    LayerMask::SetLayerName(8, "");
}

TEST_F(RaycastTest, TriggersAreHitAsTheSettingAndTheQuerySay) {
    GameObject* zone = MakeBox("Zone", {0, 0, 5}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    MakeBox("Wall", {0, 0, 10}, {2, 2, 2});
    // The result of Raycast can be dropped because a miss leaves the hit without a collider.
    auto first = [](QueryTriggerInteraction q) {
        RaycastHit hit;
        Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100.0f, Physics::DefaultRaycastLayers, q);
        return hit.collider() ? hit.collider()->gameObject()->name() : std::string("none");
    };
    EXPECT_TRUE(Physics::queriesHitTriggers());
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Zone");
    EXPECT_EQ(first(QueryTriggerInteraction::Ignore), "Wall");
    // The setting matters only to queries that pass UseGlobal; Ignore and Collide override it, as
    // the last check shows with the setting off.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Wall");
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), "Zone");
}

TEST_F(RaycastTest, MovedAndTeleportedCollidersAreSeenWhereTheyAreNow) {
    GameObject* box = MakeBox("Box", {0, 0, 10}, {2, 2, 2});
    EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
    // Neither a sync nor a step follows the move: the query itself has to pick up the new
    // transform.
    box->transform()->SetPosition({20, 0, 10});
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({20, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider()->gameObject(), box);

    CharacterController* cc = MakeController({0, 0, 0});
    Step();
    cc->transform()->SetPosition({0, 0, 30});
    Physics::SyncTransforms();
    // Cast at height 1, the middle of the capsule. Its surface is at z = 30.5, which is 9.5 from
    // the start.
    ASSERT_TRUE(Physics::Raycast({0, 1, 40}, Vector3::back(), hit));
    EXPECT_EQ(hit.collider(), cc);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(RaycastTest, DisabledInactiveAndDestroyedCollidersAreNotHit) {
    GameObject* box = MakeBox("Box", {0, 0, 10}, {2, 2, 2});
    auto* collider = box->GetComponent<BoxCollider>();
    RaycastHit hit;
    // This hit is kept to the end: the casts that follow do not take it as an argument and so
    // leave it alone.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    collider->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
    collider->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
    box->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
    Object::Destroy(box);
    Step();
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
    // A kept hit does not point at freed memory.
    EXPECT_EQ(hit.collider(), nullptr);
    EXPECT_EQ(hit.transform(), nullptr);
}

TEST_F(RaycastTest, RaycastAllListsEachColliderOnceNearestFirst) {
    // C is made first although it is farthest, so creation order cannot pass for sorting by
    // distance.
    MakeBox("C", {0, 0, 30}, {2, 2, 2});
    MakeBox("A", {0, 0, 10}, {2, 2, 2});
    GameObject* mesh = GameObject::Create("B");
    mesh->transform()->SetPosition({0, 0, 20});
    // A double-sided quad: front and back triangles both lie on the ray.
    mesh->AddComponent<MeshCollider>()->SetTriangles({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}},
                                                     {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});
    // The limit of 25 takes in A at 9 and B at 20, but not C, whose near face is at 29.
    std::vector<RaycastHit> hits = Physics::RaycastAll(Ray(Vector3::zero(), Vector3::forward()), 25.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider()->gameObject()->name(), "A");
    EXPECT_EQ(hits[1].collider()->gameObject()->name(), "B");
    EXPECT_EQ(Physics::RaycastAll(Vector3::zero(), Vector3::forward()).size(), 3u);
}

TEST_F(RaycastTest, DegenerateCastsMissQuietly) {
    MakeBox("Wall", {0, 0, 10}, {2, 2, 2});
    // A zero vector has no direction and a NaN limit compares false with everything, so both have
    // to end as a miss.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::zero()));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), std::nanf("")));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 50, 0}, Vector3::up(), hit));
    EXPECT_EQ(hit.collider(), nullptr);
}

class ShapeQueryTest : public PhysicsTest {};

TEST_F(ShapeQueryTest, SphereCastHitsOneRadiusEarlierAndSkipsWhatItStartsIn) {
    MakeBox("Wall", {0, 0, 10}, {4, 4, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3::zero(), 0.5f, Vector3::forward(), hit, 20.0f));
    // distance is how far the centre travels, 9 - 0.5 = 8.5, while point lies on the wall itself.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-2f);
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-2f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // After 8 units the ball's front is at 8.5, short of the wall.
    EXPECT_FALSE(Physics::SphereCast(Vector3::zero(), 0.5f, Vector3::forward(), hit, 8.0f));
    // Passing beside the wall: the ball's edge clears it.
    EXPECT_FALSE(Physics::SphereCast({2.6f, 0, 0}, 0.5f, Vector3::forward(), hit, 20.0f));
    // The wall ends at x = 2: a centre at 2.6 puts the ball's edge at 2.1, one at 2.4 puts it at
    // 1.9.
    EXPECT_TRUE(Physics::SphereCast({2.4f, 0, 0}, 0.5f, Vector3::forward(), hit, 20.0f));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 10}, 0.5f, Vector3::forward(), hit, 20.0f));
}

TEST_F(ShapeQueryTest, CapsuleCastHitsWithItsLowestPoint) {
    MakeFloor(0.0f);
    RaycastHit hit;
    // The two points are the centres of the end spheres, so the capsule's lowest point is 3 - 0.5
    // = 2.5 above the floor.
    ASSERT_TRUE(Physics::CapsuleCast({0, 3, 0}, {0, 4, 0}, 0.5f, Vector3::down(), hit, 10.0f));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-2f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
}

TEST_F(ShapeQueryTest, OverlapAndCheckFindWhatTouchesTheShape) {
    MakeFloor(0.0f);
    MakeBox("Crate", {3, 0.5f, 0}, {1, 1, 1});
    GameObject* zone = MakeBox("Zone", {-3, 1, 0}, {1, 2, 1});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);

    // The sphere's bottom is at -0.1 here, and at 0.1 in the next check.
    EXPECT_TRUE(Physics::CheckSphere({0, 0.4f, 0}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0.6f, 0}, 0.5f));
    EXPECT_TRUE(Physics::CheckCapsule({2.0f, 0.6f, 0}, {2.0f, 1.6f, 0}, 0.6f));   // reaches the crate
    EXPECT_FALSE(Physics::CheckCapsule({1.5f, 0.6f, 0}, {1.5f, 1.6f, 0}, 0.4f));  // clear of both
    // Only the trigger is here, so the answer shows whether triggers count: they do by default,
    // and Ignore leaves them out.
    EXPECT_TRUE(Physics::CheckBox({-3, 1, 0}, {0.1f, 0.1f, 0.1f}));
    EXPECT_FALSE(Physics::CheckBox({-3, 1, 0}, {0.1f, 0.1f, 0.1f}, Quaternion::identity(), Physics::DefaultRaycastLayers,
                                   QueryTriggerInteraction::Ignore));

    // Crate and zone both begin 2.5 from the centre and the floor lies 0.5 below it, all within
    // 3.2.
    std::vector<Collider*> near = Physics::OverlapSphere({0, 0.5f, 0}, 3.2f);
    std::vector<std::string> names;
    for (Collider* c : near) names.push_back(c->gameObject()->name());
    // Sorted so that the check does not depend on the order in which overlaps are returned.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Crate", "Floor", "Zone"}));
    EXPECT_EQ(Physics::OverlapBox({3, 0.5f, 0}, {0.2f, 0.2f, 0.2f}).size(), 1u);
    EXPECT_EQ(Physics::OverlapCapsule({3, 2, 0}, {3, 3, 0}, 0.2f).size(), 0u);
}

TEST_F(ShapeQueryTest, BoundsAndClosestPointFollowTheShape) {
    GameObject* box = MakeBox("Box", {1, 2, 3}, {2, 4, 6});
    Bounds b = box->GetComponent<BoxCollider>()->bounds();
    EXPECT_TRUE(b.center == Vector3(1, 2, 3));
    EXPECT_TRUE(b.extents == Vector3(1, 2, 3));
    EXPECT_TRUE(b.min() == Vector3(0, 0, 0));
    EXPECT_TRUE(b.max() == Vector3(2, 4, 6));
    EXPECT_TRUE(b.Contains({2, 4, 6}));
    EXPECT_FALSE(b.Contains({2.1f, 4, 6}));
    // The second argument is a full size, so this box begins at x = 2, right on the face, and
    // touching counts. The next one begins at 2.1 and does not intersect.
    EXPECT_TRUE(b.Intersects(Bounds({3, 2, 3}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds({3.1f, 2, 3}, {2, 2, 2})));
    EXPECT_TRUE(box->GetComponent<BoxCollider>()->ClosestPoint({10, 2, 3}) == Vector3(2, 2, 3));

    box->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // x and z swap
    // b is a snapshot, so it is read again after the turn; the half sizes 1 and 3 trade places.
    b = box->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.extents.x, 3.0f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-4f);

    CharacterController* cc = MakeController({5, 0, 0});
    // The controller's position is at its feet: a height of 2 puts the centre 1 above it, and the
    // radius is 0.5.
    Bounds cb = cc->bounds();
    EXPECT_TRUE(cb.center == Vector3(5, 1, 0));
    EXPECT_TRUE(cb.min() == Vector3(4.5f, 0, -0.5f));
    EXPECT_TRUE(cb.max() == Vector3(5.5f, 2, 0.5f));
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// FieldVisitor takes a context for object references. A layer mask holds none, so this one refuses
// each lookup with an error and encodes references as null.
class NoRefs : public FieldContext {
public:
    Object* ResolveRef(const Json&, std::string& error) override {
        error = "no references here";
        return nullptr;
    }
    Json EncodeRef(const Object*) override { return nullptr; }
};

TEST(LayerMaskFieldTest, ReadsNumbersNamesAndListsOfNames) {
    struct Case {
        const char* json;
        int mask;
        bool ok;
    };
    // A number is taken as raw bits, a name becomes its layer's bit, and a list is the union:
    // Default and UI give 1 | 32 = 33. An unknown name is an error here, unlike in GetMask, and a
    // boolean does not pass as a number.
    for (Case c : {Case{R"({"m": 6})", 6, true}, Case{R"({"m": "UI"})", 1 << 5, true},
                   Case{R"({"m": ["Default", "UI"]})", 1 | (1 << 5), true}, Case{R"({"m": "Nope"})", 0, false},
                   Case{R"({"m": true})", 0, false}}) {
        // A fresh context and visitor for each case keep one failure from showing up in the next.
        NoRefs ctx;
        const Json j = Json::parse(c.json);
        LayerMask mask;
        FieldVisitor v(j, ctx);
        v("m", mask);
        EXPECT_EQ(!v.failed(), c.ok) << c.json;
        if (c.ok) {
            EXPECT_EQ(mask.value, c.mask) << c.json;
        }
    }
    NoRefs ctx;
    Json out = Json::object();
    LayerMask mask(1 << 5);
    // Built from a pointer the visitor writes; built from a const reference, as above, it reads.
    // The same call with the field's name serves both directions.
    FieldVisitor w(&out, ctx);
    w("m", mask);
    // The mask is saved as plain bits, 1 << 5 = 32, although names can be read.
    EXPECT_EQ(out["m"], 32);
}

}  // namespace
}  // namespace test
