// The spray can: each tap sprays for 0.4 s of real time (taps meanwhile are ignored) and offers
// the paint to what the crosshair shows.
#include "InteractionTestSupport.h"
#include "interaction/HandItemSpray.h"
#include "interaction/IItemTarget.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

// A wall part that counts the items used on it and takes only the spray.
class PaintProbe : public Behaviour, public IItemTarget {
public:
    int sprayed = 0;
    bool ReceiveItem(HandItem& item) override {
        if (item.itemType != ItemType::Spray) return false;
        ++sprayed;
        return true;
    }
};

class HandItemSprayTest : public test::InteractionTest {
protected:
    void SetUp() override {
        test::InteractionTest::SetUp();
        GameObject* tmpl = Resources::CreateTemplate("Spray");
        auto* spray = tmpl->AddComponent<HandItemSpray>();
        spray->itemType = ItemType::Spray;
        spray->interactSound = hiss;
        GameObject* cloud = GameObject::Create("Cloud", tmpl->transform());
        spray->sprayEffect = cloud->AddComponent<ParticleSystem>();
        spray->sprayEffect->playOnAwake = false;
        inventory->AddItem(spray);
        player->EquipItem(0);
        Step();
    }
    HandItemSpray* held() const { return Object::FindObjectOfType<HandItemSpray>(); }

    AudioClip* hiss = AudioClip::CreateSilence("Hiss", 10.0f);
};

TEST_F(HandItemSprayTest, ATapSpraysForFourTenthsOfASecondAndIgnoresTapsMeanwhile) {
    ASSERT_NE(held(), nullptr);
    Click();
    EXPECT_TRUE(held()->IsSpraying());
    EXPECT_TRUE(held()->sprayEffect->isPlaying());
    EXPECT_EQ(Played(hiss), 1);

    StepSeconds(0.2f);
    Click();
    EXPECT_EQ(Played(hiss), 1);  // still spraying

    StepSeconds(0.25f);
    EXPECT_FALSE(held()->IsSpraying());
    EXPECT_FALSE(held()->sprayEffect->isPlaying());
    Click();
    EXPECT_EQ(Played(hiss), 2);
}

TEST_F(HandItemSprayTest, TheSprayEndsOnRealTimeWhileTheGameIsPaused) {
    Click();
    Time::SetTimeScale(0.0f);
    StepSeconds(0.45f);
    EXPECT_FALSE(held()->IsSpraying());
    Time::SetTimeScale(1.0f);
}

TEST_F(HandItemSprayTest, ThePaintGoesToEveryPartOfTheAimedObjectThatTakesIt) {
    GameObject* wall = MakeBox("Wall", {0, 0, 2});
    auto* first = wall->AddComponent<PaintProbe>();
    auto* second = wall->AddComponent<PaintProbe>();
    Step();
    Click();
    EXPECT_EQ(first->sprayed, 1);
    EXPECT_EQ(second->sprayed, 1);
    // Sprayed at nothing: the can still hisses, and nothing is painted.
    wall->transform()->SetPosition({0, 10, 2});
    StepSeconds(0.5f);
    Click();
    EXPECT_EQ(first->sprayed, 1);
    EXPECT_EQ(Played(hiss), 2);
}

}  // namespace
