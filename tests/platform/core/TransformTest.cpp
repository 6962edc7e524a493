/*
 * Checks how poses pass from parent to child, and the sibling order, path lookup and change flags
 * that go with the hierarchy. The tests create a few objects on the shared engine fixture, move or
 * re-parent them, and compare world values with local ones. The expected numbers fix the
 * conventions: forward is +z, and a turn of 90 degrees about y takes it to +x.
 */
#include "EngineTest.h"

using namespace engine;

namespace {

using TransformTest = test::EngineTest;

TEST_F(TransformTest, ChildPoseFollowsParentRotationAndScale) {
    Transform* parent = GameObject::Create("P")->transform();
    Transform* child = GameObject::Create("C", parent)->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    child->SetLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), then (2, 0,
    // 0), then (12, 0, 0).
    EXPECT_EQ(child->position(), Vector3(12, 0, 0));  // local forward turned to +x, doubled
    EXPECT_EQ(child->forward(), Vector3(1, 0, 0));
    EXPECT_EQ(parent->InverseTransformPoint(child->position()), Vector3(0, 0, 1));
    // A direction is turned but not scaled, so it keeps length 1 under a parent scaled by 2.
    EXPECT_EQ(parent->TransformDirection(Vector3::forward()), Vector3(1, 0, 0));
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOnlyWhenAsked) {
    Transform* parent = GameObject::Create("P")->transform();
    parent->SetPosition({0, 5, 0});
    parent->SetRotation(Quaternion::Euler(0, 45, 0));
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B")->transform();
    a->SetPosition({1, 2, 3});
    b->SetPosition({1, 2, 3});
    a->SetParent(parent, true);
    b->SetParent(parent, false);
    EXPECT_EQ(a->position(), Vector3(1, 2, 3));
    EXPECT_TRUE(Quaternion::Angle(a->rotation(), Quaternion::identity()) < 0.01f);
    // Without the flag the local numbers are kept, so the parent's offset and turn now move b in
    // the world.
    EXPECT_EQ(b->localPosition(), Vector3(1, 2, 3));
    EXPECT_NE(b->position(), Vector3(1, 2, 3));
    a->SetParent(nullptr, true);
    EXPECT_EQ(a->position(), Vector3(1, 2, 3));
}

TEST_F(TransformTest, HierarchyQueriesAndCycleRefusal) {
    Transform* root = GameObject::Create("Root")->transform();
    Transform* arm = GameObject::Create("Arm", root)->transform();
    Transform* hand = GameObject::Create("Hand", arm)->transform();
    EXPECT_EQ(root->Find("Arm/Hand"), hand);
    EXPECT_EQ(root->Find("Hand"), nullptr);  // only direct names along the path
    EXPECT_EQ(hand->root(), root);
    EXPECT_TRUE(hand->IsChildOf(root));
    root->SetParent(hand);  // would make a loop: refused
    EXPECT_EQ(root->parent(), nullptr);
    Transform* leg = GameObject::Create("Leg", root)->transform();
    // Puts Leg in front of Arm, which moves Arm from index 0 to 1.
    leg->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), leg);
    EXPECT_EQ(arm->GetSiblingIndex(), 1);
    EXPECT_EQ(GameObject::Find("Root/Arm/Hand"), hand->gameObject());
}

TEST_F(TransformTest, LookAtAndRotate) {
    Transform* t = GameObject::Create("T")->transform();
    t->LookAt(Vector3(0, 0, -10));
    EXPECT_EQ(t->forward(), Vector3(0, 0, -1));
    t->SetRotation(Quaternion::identity());
    t->Rotate(Vector3(0, 90, 0));
    EXPECT_EQ(t->forward(), Vector3(1, 0, 0));
    t->Translate(Vector3(0, 0, 2));  // along its own forward
    EXPECT_EQ(t->position(), Vector3(2, 0, 0));
}

TEST_F(TransformTest, PoseChangesAreFlagged) {
    Transform* t = GameObject::Create("T")->transform();
    Transform* c = GameObject::Create("C", t)->transform();
    t->SetHasChanged(false);
    c->SetHasChanged(false);
    // The counter is shared by all transforms, so the test asks only that it grew, not by how
    // much.
    uint64_t version = Transform::poseVersion();
    t->SetPosition({1, 0, 0});
    EXPECT_TRUE(t->hasChanged());
    // The child's local pose did not change, but its world pose moved with the parent.
    EXPECT_TRUE(c->hasChanged());
    EXPECT_GT(Transform::poseVersion(), version);
}

}  // namespace
