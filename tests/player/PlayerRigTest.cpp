/*
 * Places the player template in a bare level and checks that it comes up with its parts present,
 * full health and no logged error. The level holds just a floor, so whatever else the test finds
 * was brought by the template.
 */
#include "EngineTest.h"
#include "dialog/DialogSystem.h"
#include "interaction/ConditionManager.h"
#include "interaction/PlayerController.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "player/Player.h"
#include "player/stats/PlayerHealth.h"

using namespace engine;

namespace {

using PlayerRigTest = test::EngineTest;

// The one template every level places: the player with its stats, HUD, dialogs, death screen and
// condition flags, all wired to each other.
TEST_F(PlayerRigTest, TheRigAssemblesCleanlyAndTheBodyStandsOnTheFloor) {
    SceneManager::RegisterScene(1, "RigLevel", [] {
        GameObject* floor = GameObject::Create("Floor");
        // A box one unit high centred at -0.5 has its top at y 0, the height the body must settle
        // at.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->transform()->SetLocalScale({20, 1, 20});
        floor->AddComponent<BoxCollider>();
        GameObject* rig = Resources::LoadTemplate("PlayerRig");
        // A failed assertion here leaves only this callback; the test goes on and stops at a later
        // check.
        ASSERT_NE(rig, nullptr);
        // Starting 0.1 above the floor makes the body come down onto it during the two seconds.
        Object::Instantiate(rig, Vector3(0, 0.1f, 0), Quaternion::identity());
    });
    // Earlier log lines are dropped so that the error check covers only this load and the steps
    // after it.
    Debug::ClearLines();
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    StepSeconds(2.0f);
    for (const LogLine& line : Debug::Lines()) EXPECT_NE(line.type, LogType::Error) << line.message;

    auto* player = Object::FindObjectOfType<Vesk::Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR(player->transform()->position().y, 0.0f, 0.05f);
    auto* health = player->GetComponent<Vesk::PlayerStats::PlayerHealth>();
    ASSERT_NE(health, nullptr);
    EXPECT_FLOAT_EQ(health->health, 100.0f);
    EXPECT_NE(player->GetComponent<PlayerController>(), nullptr);
    EXPECT_NE(Object::FindObjectOfType<DialogSystem>(), nullptr);
    EXPECT_NE(Object::FindObjectOfType<ConditionManager>(), nullptr);
}

}  // namespace
