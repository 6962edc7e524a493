// What a player reads and sees by on every shipped level: a label fixed to a wall reads the right
// way round from the side it hangs on, and no lamp hides its light inside solid scenery.
#include <algorithm>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "core/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Light.h"
#include "platform/render/TextMesh.h"
#include "platform/store/PlayerPrefs.h"

using namespace engine;

namespace {

constexpr int kLevels = 15;

class LevelSightsTest : public test::EngineTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);
        SaveManager::SetCurrentLevelNumber(GetParam());
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(GetParam(), &error)) << error;
        Step();
        Physics::SyncTransforms();
    }
};

// A text mesh lays its letters out along its local x and y and reads the right way round from
// its local -z side. One whose readable side lies flat against a wall shows the room its back:
// the letters come out mirrored.
TEST_P(LevelSightsTest, WallLabelsReadTheRightWayRoundFromTheRoom) {
    std::vector<std::string> mirrored;
    for (TextMesh* text : Object::FindObjectsOfType<TextMesh>()) {
        if (text->text.empty() || !text->gameObject()->activeInHierarchy()) continue;
        Transform* t = text->transform();
        RaycastHit hit;
        const Vector3 readable = -t->forward();
        if (Physics::Raycast(t->position(), readable, hit, 0.1f, Physics::DefaultRaycastLayers,
                             QueryTriggerInteraction::Ignore) &&
            !Physics::Raycast(t->position(), -readable, 0.1f, Physics::DefaultRaycastLayers,
                              QueryTriggerInteraction::Ignore))
            mirrored.push_back(t->gameObject()->name() + " \"" + text->text + "\"");
    }
    EXPECT_EQ(mirrored, std::vector<std::string>{});
}

// The player should see the lamp that lights the way; a light set inside a ceiling or wall lights
// the room with no lamp to be seen. Colliders of the lamp's own object tree do not count.
TEST_P(LevelSightsTest, NoLampSitsInsideSolidScenery) {
    std::vector<std::string> buried;
    for (Light* light : Object::FindObjectsOfType<Light>()) {
        if (!light->gameObject()->activeInHierarchy()) continue;
        Transform* lamp = light->transform()->root();
        for (Collider* c : Physics::OverlapSphere(light->transform()->position(), 0.005f, Physics::AllLayers,
                                                  QueryTriggerInteraction::Ignore)) {
            if (c->transform()->root() == lamp) continue;
            buried.push_back(light->gameObject()->name() + " in " + c->gameObject()->name());
        }
    }
    EXPECT_EQ(buried, std::vector<std::string>{});
}

// Where a wall runs over a double door, it comes down to the door's lintel: a strip of sky or
// void between them reads as a hole in the wall.
TEST_P(LevelSightsTest, AWallOverADoorReachesDownToItsLintel) {
    std::vector<std::string> gaps;
    for (Transform* t : Object::FindObjectsOfType<Transform>()) {
        if (t->gameObject()->name() != "lintel" || !t->parent() || !t->parent()->Find("doorLeft")) continue;
        Transform* door = t->parent();
        const float top = t->position().y + 0.1f;
        auto blocked = [&](float height) {
            Vector3 at = door->position();
            at.y = height;
            const Vector3 along = door->forward();
            return Physics::Raycast(at - along, along, 2.0f, Physics::DefaultRaycastLayers,
                                    QueryTriggerInteraction::Ignore) ||
                   Physics::Raycast(at + along, -along, 2.0f, Physics::DefaultRaycastLayers,
                                    QueryTriggerInteraction::Ignore);
        };
        if (!blocked(top + 0.5f)) continue;
        for (float above : {0.05f, 0.2f, 0.35f})
            if (!blocked(top + above))
                gaps.push_back(door->gameObject()->name() + " +" + std::to_string(above));
    }
    EXPECT_EQ(gaps, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelSightsTest, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace

namespace {

// The phone platform's goal is the phone on its crate at the far end: a player must see it from
// the last sliding wagon, so it lies well inside a lamp's reach and not only at its fringe.
class PhonePlatformSightTest : public test::EngineTest {};

TEST_F(PhonePlatformSightTest, ThePhoneLiesWellInsideALampsLight) {
    PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);
    SaveManager::SetCurrentLevelNumber(12);
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow(12, &error)) << error;
    Step();
    GameObject* phone = GameObject::Find("Phone");
    ASSERT_NE(phone, nullptr);
    float best = 0.0f;
    for (Light* light : Object::FindObjectsOfType<Light>()) {
        if (!light->gameObject()->activeInHierarchy() || light->transform()->root() == phone->transform()->root())
            continue;
        const float distance = Vector3::Distance(light->transform()->position(), phone->transform()->position());
        best = std::max(best, 1.0f - distance / light->range);
    }
    // At least a third of the way in from the edge of some lamp's range.
    EXPECT_GE(best, 0.33f);
}

}  // namespace
