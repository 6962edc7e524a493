// What a new player sees first in every level: the level's sign reads the right way round from
// the spawn, and every item that lies about to be picked up rests on what holds it, neither
// hanging in the air nor sunk into it (coins that spin and bob float on purpose).
#include <algorithm>
#include <string>

#include "EngineTest.h"
#include "core/SaveManager.h"
#include "interaction/ItemPickup.h"
#include "puzzles/CoinAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/store/PlayerPrefs.h"

using namespace engine;

namespace {

constexpr int kLevels = 15;

class LevelPropsRestTest : public test::EngineTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);
        SaveManager::SetCurrentLevelNumber(GetParam());
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(GetParam(), &error)) << error;
        Step();
    }
};

// A text mesh reads right when seen along its own forward axis, so the eye must stand behind it.
TEST_P(LevelPropsRestTest, TheLevelSignReadsTheRightWayRoundFromTheSpawn) {
    GameObject* sign = GameObject::Find("LevelSign");
    ASSERT_NE(sign, nullptr);
    Camera* eye = Camera::main();
    ASSERT_NE(eye, nullptr);
    const Vector3 toEye = eye->transform()->position() - sign->transform()->position();
    EXPECT_LT(Vector3::Dot(sign->transform()->forward(), toEye), 0.0f)
        << "the sign is mirrored as seen from the spawn";
}

// The highest surface under `point` at or below `top` that belongs to another object; -1000 if none.
float SurfaceBelow(Vector3 point, float top, const GameObject* self) {
    float surface = -1000.0f;
    const Vector3 from(point.x, top + 0.5f, point.z);
    for (const RaycastHit& hit : Physics::RaycastAll(from, Vector3::down(), 6.0f, Physics::DefaultRaycastLayers,
                                                     QueryTriggerInteraction::Ignore)) {
        if (!hit.collider() || hit.collider()->gameObject() == self) continue;
        if (hit.point.y <= top && hit.point.y > surface) surface = hit.point.y;
    }
    return surface;
}

// A crate placed at its middle's height stands on the floor; one placed at floor height sinks
// half into it.
TEST_P(LevelPropsRestTest, EveryCrateStandsOnWhatHoldsIt) {
    for (BoxCollider* box : Object::FindObjectsOfType<BoxCollider>()) {
        GameObject* crate = box->gameObject();
        if (crate->name().find("Crate") == std::string::npos || box->isTrigger()) continue;
        Renderer* look = crate->GetComponent<Renderer>();
        if (!look) continue;
        const Bounds b = look->bounds();
        // A crate may sit across two below it: the highest support under its middle or its quarters.
        float surface = -1000.0f;
        for (Vector3 at : {Vector3(0, 0, 0), Vector3(0.5f, 0, 0.5f), Vector3(-0.5f, 0, 0.5f), Vector3(0.5f, 0, -0.5f),
                           Vector3(-0.5f, 0, -0.5f)}) {
            const Vector3 p(b.center.x + at.x * b.extents.x, 0, b.center.z + at.z * b.extents.z);
            surface = std::max(surface, SurfaceBelow(p, b.center.y, crate));
        }
        ASSERT_GT(surface, -1000.0f) << crate->name() << " has nothing under it";
        EXPECT_NEAR(b.min().y, surface, 0.05f) << crate->name() << " does not stand on what holds it";
    }
}

TEST_P(LevelPropsRestTest, EveryItemLyingAboutRestsOnTheSurfaceBelowIt) {
    for (ItemPickup* item : Object::FindObjectsOfType<ItemPickup>()) {
        std::vector<Renderer*> parts = item->GetComponentsInChildren<Renderer>();
        // A coin that spins and bobs floats on purpose.
        if (parts.empty() || item->GetComponent<CoinAnimation>()) continue;
        Bounds box = parts.front()->bounds();
        for (Renderer* r : parts) box.Encapsulate(r->bounds());
        const std::string name = item->gameObject()->name();
        // The surface under the item's middle: the first collider below its top that is not its own.
        const float surface = SurfaceBelow(box.center, box.max().y, item->gameObject());
        ASSERT_GT(surface, -1000.0f) << name << " has nothing under it";
        EXPECT_LT(box.min().y - surface, 0.05f) << name << " hangs " << box.min().y - surface << " m above what holds it";
        EXPECT_GT(box.max().y - surface, 0.02f) << name << " is sunk into what holds it, top " << box.max().y - surface << " m";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPropsRestTest, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
