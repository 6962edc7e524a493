// The falling death view drops toward the floor below it while turning to look down, and
// stops after a second of falling; reset puts it back.
#include "EngineTest.h"
#include "levels/CameraFallOnGameOver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

using namespace engine;

namespace {

class CameraFallOnGameOverTest : public test::EngineTest {};

TEST_F(CameraFallOnGameOverTest, ItFallsBelowItselfLookingDownWithinASecondAndResets) {
    GameObject* go = GameObject::Create("FallingCamera");
    go->transform()->SetPosition({2, 6, 3});
    go->transform()->SetRotation(Quaternion::Euler(40, -90, 0));
    auto* fall = go->AddComponent<CameraFallOnGameOver>();
    fall->fallHeight = 2;
    Step();
    EXPECT_TRUE(fall->isGameOver);
    EXPECT_EQ(fall->targetPosition, Vector3(2, 4, 3));
    StepSeconds(1.2f);
    Vector3 at = go->transform()->position();
    EXPECT_NEAR(at.y, 4.0f, 0.15f);
    EXPECT_NEAR(at.x, 2.0f, 1e-3f);
    // Nearly straight down (the turn closes most of the way in the one second).
    float downness = Vector3::Dot(go->transform()->forward(), Vector3::down());
    EXPECT_GT(downness, 0.95f);
    fall->ResetCamera();
    EXPECT_FALSE(fall->isGameOver);
    EXPECT_EQ(go->transform()->position(), Vector3(2, 6, 3));
    EXPECT_NEAR(go->transform()->eulerAngles().x, 40.0f, 0.01f);
}

TEST_F(CameraFallOnGameOverTest, OneSecondOfFallingInAllIsAllItGets) {
    GameObject* go = GameObject::Create("FallingCamera");
    go->transform()->SetPosition({0, 20, 0});
    auto* fall = go->AddComponent<CameraFallOnGameOver>();
    fall->fallHeight = 18;
    fall->fallSpeed = 0.5f;  // too slow to get there in a second
    StepSeconds(1.2f);
    EXPECT_GE(fall->timer, CameraFallOnGameOver::FallTime);
    Vector3 at = go->transform()->position();
    EXPECT_GT(at.y, 10.0f);
    EXPECT_LT(at.y, 20.0f);
    fall->TriggerGameOver();
    StepSeconds(0.5f);
    EXPECT_EQ(go->transform()->position(), at);
}

}  // namespace
