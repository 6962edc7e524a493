// The openable wagon as the player meets it: aim at the button on the kit wagon and click.
#include "EngineTest.h"
#include "interaction/InteractionTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "trains/WagonOpenable.h"

using namespace engine;

namespace {

class OpenWagonButtonTapTest : public test::InteractionTest {};

TEST_F(OpenWagonButtonTapTest, AClickOnTheAimedButtonOpensTheKitWagonOnce) {
    GameObject* kit = PlaceTemplate("props/OpenableWagon");
    ASSERT_NE(kit, nullptr);
    // Turned to face the eye, its button 2 units ahead on the line of sight.
    kit->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    kit->transform()->SetPosition({2.3f, -1.5f, 3.35f});
    auto* wagon = kit->GetComponent<WagonOpenable>();
    ASSERT_NE(wagon, nullptr);
    auto* cap = kit->transform()->Find("wagon/openButton/cap")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(cap, nullptr);
    Step(2);
    EXPECT_FALSE(wagon->isOpen);
    Click();
    EXPECT_TRUE(wagon->isOpen);
    EXPECT_FLOAT_EQ(cap->GetBlendShapeWeight(0), 100.0f) << "the cap dips in";
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(cap->GetBlendShapeWeight(0), 0.0f) << "and comes back up";
    Click();
    EXPECT_TRUE(wagon->isOpen) << "a second click leaves it open";
}

TEST_F(OpenWagonButtonTapTest, AClickOnTheWagonsSideOpensNothing) {
    GameObject* kit = PlaceTemplate("props/OpenableWagon");
    ASSERT_NE(kit, nullptr);
    kit->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    kit->transform()->SetPosition({0.0f, -1.5f, 3.35f});  // the plain wall ahead, the button off to the side
    auto* wagon = kit->GetComponent<WagonOpenable>();
    Step(2);
    Click();
    EXPECT_FALSE(wagon->isOpen);
}

}  // namespace
