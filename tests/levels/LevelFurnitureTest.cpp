// The shared level furniture that scenes place: the double door that the puzzles turn, and the
// exit that ends a level.
#include "EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"

using namespace engine;

namespace {

class LevelFurnitureTest : public test::EngineTest {
protected:
    GameObject* Place(const char* name, Vector3 at) {
        GameObject* tmpl = Resources::LoadTemplate(name);
        EXPECT_NE(tmpl, nullptr) << name;
        return tmpl ? Object::Instantiate(tmpl, at, Quaternion::identity()) : nullptr;
    }
    // Whether a ray along +z through `point` meets a collider within 2 m.
    static bool Blocked(Vector3 point) {
        RaycastHit hit;
        return Physics::Raycast(point + Vector3(0, 0, -1), Vector3::forward(), hit, 2.0f);
    }
};

// The puzzles open a door pair by turning its leaves' local rotations to opposite quarter turns
// (left to -90 and right to 90 for some, the other way round for others): either way the
// doorway clears and both leaves swing to the same side.
TEST_F(LevelFurnitureTest, TheDoubleDoorsLeavesHangFromTheirHingesAndClearTheDoorwayWhenTurned) {
    struct Case { float left, right, side; };
    for (Case c : {Case{-90, 90, -1}, Case{90, -90, 1}}) {
        GameObject* door = Place("props/DoubleDoor", {0, 0, 5});
        ASSERT_NE(door, nullptr);
        Transform* left = door->transform()->Find("doorLeft");
        Transform* right = door->transform()->Find("doorRight");
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        Step();
        EXPECT_TRUE(Blocked({-0.5f, 1.1f, 5}));
        EXPECT_TRUE(Blocked({0.5f, 1.1f, 5}));

        left->SetLocalRotation(Quaternion::Euler(0, c.left, 0));
        right->SetLocalRotation(Quaternion::Euler(0, c.right, 0));
        Step();
        EXPECT_FALSE(Blocked({-0.5f, 1.1f, 5}));
        EXPECT_FALSE(Blocked({0.5f, 1.1f, 5}));
        for (Transform* leaf : {left->Find("doorLeftLeaf"), right->Find("doorRightLeaf")}) {
            ASSERT_NE(leaf, nullptr);
            EXPECT_NEAR((leaf->position().z - 5) * c.side, 0.5f, 0.01f);
        }
        Object::DestroyImmediate(door);
    }
}

TEST_F(LevelFurnitureTest, TheExitHoldsATriggerTaggedFinishUnderItsSign) {
    GameObject* exit = Place("Exit", {0, 0, 8});
    ASSERT_NE(exit, nullptr);
    Transform* finish = exit->transform()->Find("Finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->gameObject()->tag(), "Finish");
    auto* trigger = finish->gameObject()->GetComponent<BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    // The player's body fits under it from the floor up.
    EXPECT_LE(finish->position().y - trigger->size().y / 2, 0.0f);
    EXPECT_GE(finish->position().y + trigger->size().y / 2, 1.8f);
}

}  // namespace
