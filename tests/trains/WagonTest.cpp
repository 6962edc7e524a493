// A standing wagon hides its hint mark on its first frame; the coin puzzle shows it again.
#include "EngineTest.h"
#include "platform/core/GameObject.h"
#include "trains/Wagon.h"

using namespace engine;

namespace {

class WagonTest : public test::EngineTest {};

TEST_F(WagonTest, TheMarkIsHiddenOnTheFirstFrameAndFollowsShowAndHide) {
    auto* mark = GameObject::Create("Mark");
    auto* wagon = GameObject::Create("Wagon")->AddComponent<Wagon>();
    wagon->mark = mark;
    EXPECT_TRUE(mark->activeSelf());
    Step();
    EXPECT_FALSE(mark->activeSelf());
    wagon->ShowMark();
    EXPECT_TRUE(mark->activeSelf());
    wagon->HideMark();
    EXPECT_FALSE(mark->activeSelf());
}

TEST_F(WagonTest, AWagonWithoutAMarkIgnoresShowAndHide) {
    auto* wagon = GameObject::Create("Wagon")->AddComponent<Wagon>();
    Step();
    wagon->ShowMark();
    wagon->HideMark();
    EXPECT_EQ(wagon->wagonType, WagonType::Common);
}

}  // namespace
